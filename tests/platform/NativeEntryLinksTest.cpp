#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AndroidLog.h"
#include "engine/Application.h"
#include "engine/JavaBridgeDesktop.h"
#include "platform/NativeEntry.h"
#include "platform/PlatformConfig.h"

namespace {

// Only the inherited openURL matters here; the overrides are there so that the class can be
// instantiated.
class LinkApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

struct LinkCase {
    const char* name;
    bool activityOpens;    // the activity has openURL
    JavaValue answer;      // what it answers
    bool expectedResult;
};

// Once the VM has loaded the library, links go to the activity's openURL,
// and the link is still recorded.
TEST(NativeEntryLinks, TheLoadedLibraryHasTheActivityOpenLinks) {
    JavaBridgeDesktop& java = JavaBridgeDesktop::instance();
    java.install();
    const std::vector<LinkCase> cases = {
        {"the activity opens it", true, JavaValue::fromBool(true), true},
        {"the activity cannot", true, JavaValue::fromBool(false), false},
        {"openURL throws", true, JavaValue::thrown("java/lang/IllegalStateException"), false},
        {"no openURL", false, JavaValue::none(), false},
    };
    LinkApp app;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The call count below is per case, so nothing registered or recorded by the case before
        // may remain.
        java.reset();
        if (c.activityOpens) {
            // The signature means one String in, a boolean out. The lambda keeps a reference to
            // the case, which lives in the vector for the whole loop.
            java.registerStaticMethod(PlatformConfig::kActivityClassPath, "openURL", "(Ljava/lang/String;)Z",
                                      [&c](const JavaCall&) { return c.answer; });
        }
        EXPECT_EQ(JNI_OnLoad(java.vm(), nullptr), JNI_VERSION_1_6);
        Application::clearOpenedURLs();
        AndroidLog::clear();
        EXPECT_EQ(app.openURL("market://details?id=com.tessavon.quazzle2"), c.expectedResult);
        EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{"market://details?id=com.tessavon.quazzle2"});
        auto calls = java.callsTo(PlatformConfig::kActivityClassPath, "openURL");
        // Fatal, because calls[0] is read next.
        ASSERT_EQ(calls.size(), c.activityOpens ? 1u : 0u);
        if (c.activityOpens) {
            EXPECT_EQ(calls[0].arguments.at(0).text, "market://details?id=com.tessavon.quazzle2");
        }
        int missingLines = 0;
        for (const auto& line : AndroidLog::lines()) {
            // The comparison adds 1 for a matching line and 0 otherwise.
            missingLines += line.tag == "NativeEntry" && line.text.find("no openURL") != std::string::npos;
        }
        EXPECT_EQ(missingLines, c.activityOpens ? 0 : 1);
        EXPECT_EQ(java.liveLocalReferences(), 0);
        EXPECT_FALSE(java.exceptionPending());
    }
    Application::setURLOpener(nullptr);
    Application::clearOpenedURLs();
    EXPECT_TRUE(app.openURL("market://details?id=com.tessavon.quazzle2"));  // the recorded answer again
    Application::clearOpenedURLs();
}

}  // namespace
