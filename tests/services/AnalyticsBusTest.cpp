/*
 * Checks what the analytics code hands to the Java side, read from a desktop Java side that
 * records calls as a method name and a JSON text. An event takes this path: a dictionary is posted
 * on the notification hub, the started Listener picks it up, and one onRaiseEvent call is
 * recorded. The listener, the hub and the recorder are shared by the whole process, so the fixture
 * empties the recorder before a test and stops the listener after it. Reference counts are checked
 * too, because posters hand over dictionaries that the release pool still owns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FoundationTestFixture.h"
#include "app/LocalizationSystem.h"
#include "engine/BoxedString.h"
#include "engine/NotificationHub.h"
#include "engine/RefDictionary.h"
#include "json/Json.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/Listener.h"

namespace {

using tessavon::analytics::Analytics;
using tessavon::analytics::Listener;

// What reaches the desktop Java side's analytics classes.
class AnalyticsBusTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        DesktopJavaSideConfig config = javaConfig();
        // Three differs from the zero that a missing count gives, so a profile showing 3 proves
        // the number came from the Java side.
        config.installedAppCount = 3;
        installJavaSide(config);
        // Cleared last, so that calls made while the fixture is set up do not count in a test.
        DesktopJavaSide::instance().clearAnalyticsCalls();
    }
    void TearDown() override {
        // A listener left running would still hear the hub in the next test and break the one that
        // posts before any start.
        Listener::getInstance()->stop();
        FoundationTest::TearDown();
    }
    // The JSON texts each Java method received, parsed.
    static std::vector<json::value> sentTo(const char* method) {
        std::vector<json::value> out;
        for (const auto& call : DesktopJavaSide::instance().analyticsCalls()) {
            if (call.method == method) out.push_back(json::parse(call.payload));
        }
        return out;
    }
    static std::string lastTextSentTo(const char* method) {
        // Later matches overwrite earlier ones, so the last call wins; the text stays empty when
        // the method was not called.
        std::string text;
        for (const auto& call : DesktopJavaSide::instance().analyticsCalls()) {
            if (call.method == method) text = call.payload;
        }
        return text;
    }
    static void post(RefDictionary* properties) {
        // "RaiseEvent" is only the hub's channel; the name Java sees comes from the dictionary's
        // "EventName" entry.
        NotificationHub::getInstance()->post("RaiseEvent", properties);
    }
};

TEST_F(AnalyticsBusTest, StartSendsTheCommonPropertiesTheProfileAndAppLaunched) {
    Analytics::getInstance()->start();
    EXPECT_EQ(sentTo("start"), (std::vector<json::value>{json::object{{"App", "Quazzle 2"}, {"AppCode", "qz2"}}}));
    const json::value profile = json::object{
        {"MSG-push", true}, {"qz2_locale", "en"}, {"Apps Installed", 3}, {"Email", ""}, {"MSG-email", false}};
    EXPECT_EQ(sentTo("updateUserProfile"), std::vector<json::value>{profile});
    EXPECT_EQ(sentTo("onRaiseEvent"),
              (std::vector<json::value>{json::object{{"EventName", "App Launched"}, {"App", "Quazzle 2"}, {"AppCode", "qz2"}}}));
}

TEST_F(AnalyticsBusTest, ARaisedEventReachesJavaAsOneFlatObjectOfStrings) {
    Listener::getInstance()->start();
    RefDictionary* properties = Listener::getEventProperties("Level Played", {{"Duration", "42"}, {"Name", "L1"}});
    // An empty value has to arrive as a member with an empty text, not be dropped.
    properties->set("Empty", BoxedString::create(""));
    post(properties);
    const json::value expected = json::object{{"EventName", "Level Played"}, {"App", "Quazzle 2"}, {"AppCode", "qz2"},
                                              {"Duration", "42"}, {"Name", "L1"}, {"Empty", ""}};
    ASSERT_EQ(sentTo("onRaiseEvent"), std::vector<json::value>{expected});
    const std::string text = lastTextSentTo("onRaiseEvent");
    // Writing the parsed text again must give the same characters, so a stray space or line break
    // in the payload would fail here.
    EXPECT_EQ(json::stringify(json::parse(text)), text) << "written compactly";
}

TEST_F(AnalyticsBusTest, AnEventWithOnlyItsNameHasExactlyThreeMembers) {
    Listener::getInstance()->start();
    post(Listener::getEventProperties("First Launch"));
    const std::vector<json::value> sent = sentTo("onRaiseEvent");
    ASSERT_EQ(sent.size(), 1u);
    // The three are EventName, App and AppCode.
    EXPECT_EQ(sent[0].as_object().size(), 3u);
    EXPECT_EQ(sent[0]["EventName"].as_string(), "First Launch");
}

TEST_F(AnalyticsBusTest, CommonValuesAlwaysWinAndAnEventNamePairRenamesTheEvent) {
    Listener::getInstance()->start();
    // "Fake" and "xx" lose to the common values, while the "EventName" pair replaces the first
    // argument, so "Old" becomes "New".
    post(Listener::getEventProperties("Old", {{"App", "Fake"}, {"AppCode", "xx"}, {"EventName", "New"}}));
    EXPECT_EQ(sentTo("onRaiseEvent"),
              (std::vector<json::value>{json::object{{"EventName", "New"}, {"App", "Quazzle 2"}, {"AppCode", "qz2"}}}));
}

TEST_F(AnalyticsBusTest, EachEventIsSentOnceHoweverOftenTheListenerStarts) {
    Listener::getInstance()->start();
    // If the second start subscribed again, the single post below would be recorded twice.
    Listener::getInstance()->start();
    post(Listener::getEventProperties("Other App Opened"));
    EXPECT_EQ(sentTo("onRaiseEvent").size(), 1u);
}

TEST_F(AnalyticsBusTest, TheBusLeavesThePostersReferenceAloneWhetherOrNotTheEventWasSent) {
    Listener::getInstance()->start();
    // Posters hand over autoreleased dictionaries; the bus must not free them.
    RefDictionary* named = Listener::getEventProperties("StudentCreated");
    // The one reference is the release pool's. A release by the bus would take it away, and a
    // retain without a release would leave 2.
    EXPECT_EQ(named->getReferenceCount(), 1u);
    post(named);
    EXPECT_EQ(named->getReferenceCount(), 1u);

    RefDictionary* plain = RefDictionary::create();
    plain->set("EventName", BoxedString::create("StudentDeleted"));
    post(plain);
    EXPECT_EQ(plain->getReferenceCount(), 1u);

    RefDictionary* nameless = RefDictionary::create();
    nameless->set("Name", BoxedString::create("x"));
    post(nameless);
    EXPECT_EQ(nameless->getReferenceCount(), 1u);
    // The two calls come from "StudentCreated" and "StudentDeleted"; the nameless dictionary adds
    // none.
    EXPECT_EQ(sentTo("onRaiseEvent").size(), 2u) << "a dictionary without EventName sends nothing";
    // The dictionaries can be freed here, so their counts must be read before this.
    ReleasePool::current().drain();
}

TEST_F(AnalyticsBusTest, TheProfileFollowsTheCurrentLanguageAndEdition) {
    Listener::getInstance()->start();
    LocalizationSystem::sharedLocalSystem()->setLanguage("de");
    NotificationHub::getInstance()->post("UserIdentifiedByEmail");
    ASSERT_EQ(sentTo("updateUserProfile").size(), 1u);
    EXPECT_EQ(sentTo("updateUserProfile")[0]["qz2_locale"].as_string(), "de");

    // Another package name switches the edition: the locale key changes from qz2_locale to
    // mp_locale, while the language "de" set above stays.
    DesktopJavaSideConfig mp = javaConfig();
    mp.packageName = "com.tessavon.quazzle_2_mp";
    mp.installedAppCount = 0;
    installJavaSide(mp);
    // Without this the size check below could also count the profile sent in the first half.
    DesktopJavaSide::instance().clearAnalyticsCalls();
    NotificationHub::getInstance()->post("UserIdentifiedByEmail");
    const std::vector<json::value> profiles = sentTo("updateUserProfile");
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0]["mp_locale"].as_string(), "de");
    EXPECT_FALSE(profiles[0].has("qz2_locale"));
    EXPECT_EQ(profiles[0]["Apps Installed"].as_int(), 0);
}

TEST_F(AnalyticsBusTest, WithoutTheJavaAnalyticsTheCountIsZeroAndTheTimestampEmpty) {
    // With the class gone the method lookup fails, and both getters must fall back to a neutral
    // answer.
    JavaBridgeDesktop::instance().unregisterClass("com/tessavon/analytics/Analytics");
    EXPECT_EQ(Analytics::getInstance()->getInstalledAppCount(), 0);
    EXPECT_EQ(Analytics::getInstance()->getAppInstallationTimestamp(), "");
    // The spelling has to match the logged text letter for letter.
    EXPECT_TRUE(logged("Coudl not find the method getInstalledAppCount"));
}

TEST_F(AnalyticsBusTest, EventsPostedBeforeTheStartAreLost) {
    RefDictionary* early = Listener::getEventProperties("Too Early");
    // The listener was not started and the hub keeps nothing for later listeners, so this post has
    // no receiver.
    post(early);
    EXPECT_TRUE(sentTo("onRaiseEvent").empty());
    ReleasePool::current().drain();
}

}  // namespace
