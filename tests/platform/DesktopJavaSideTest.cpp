/*
 * Calls the desktop's replacement for the app's Java classes through JavaBridge and checks its
 * answers, the files it writes and the records it keeps. A call goes from the helpers set, get and
 * flag, which look up a static method by class path, name and signature, through the bridge to
 * DesktopJavaSide. That object, the bridge and the Android log outlive a single test, so SetUp
 * clears them and installs the Java side on a new folder before a test makes its first call.
 * TearDown then fails a test that left local references open or misused the bridge.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/AndroidLog.h"
#include "engine/JavaBridge.h"
#include "engine/JavaBridgeDesktop.h"
#include "platform/DesktopJavaSide.h"
#include "platform/DesktopPreferenceFile.h"
#include "platform/PlatformConfig.h"

namespace fs = std::filesystem;

namespace {

const char* kLocal = "com/tessavon/configuration/SharedPreferenceWrapper";
const char* kGlobal = "com/tessavon/configuration/GlobalSharedPreferenceWrapper";
// JNI signatures: the getter takes a Context and a key and returns a String, the setter takes a
// value as well and returns nothing (V). They are part of the method lookup, so they must match to
// the letter.
const char* kGetter = "(Landroid/content/Context;Ljava/lang/String;)Ljava/lang/String;";
const char* kSetter = "(Landroid/content/Context;Ljava/lang/String;Ljava/lang/String;)V";

class DesktopJavaSideTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the six X, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/q2-javaside-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        JavaBridgeDesktop::instance().reset();
        // Only the folder and the echo are set. The other fields keep their defaults, and the test
        // of the device facts relies on those.
        DesktopJavaSideConfig config;
        config.dataFolder = folder_;
        config.echoLogToStandardOutput = false;
        DesktopJavaSide::instance().install(config);
        // Tests compare the logged lines and count the warnings exactly, so leftovers of an
        // earlier test would fail them.
        DesktopJavaSide::instance().clearLoggedLines();
        AndroidLog::clear();
    }
    void TearDown() override {
        // The helpers pass a context and strings, and get strings back, through the bridge; a
        // local reference that one of these calls does not give up shows here.
        EXPECT_EQ(JavaBridgeDesktop::instance().liveLocalReferences(), 0);
        EXPECT_EQ(JavaBridgeDesktop::instance().misuseCount(), 0);
        fs::remove_all(folder_);
    }
    static void set(const char* store, const char* method, const std::string& key, const std::string& value) {
        JavaBridge::callStaticVoidMethod(JavaBridge::findStaticMethod(store, method, kSetter),
                                         {JavaArgument::object(JavaBridge::getActivityContext()), key, value});
    }
    // A key that was never stored gives an empty text, so the result alone does not tell it from a
    // stored empty value.
    static std::string get(const char* store, const char* method, const std::string& key) {
        return JavaBridge::callStaticStringMethod(JavaBridge::findStaticMethod(store, method, kGetter),
                                                  {JavaArgument::object(JavaBridge::getActivityContext()), key});
    }
    static bool flag(const char* classPath, const char* method) {
        return JavaBridge::callStaticBooleanMethod(JavaBridge::findStaticMethod(classPath, method, "()Z"));
    }
    // Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an
    // empty text.
    static std::string fileText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string folder_;
};

TEST_F(DesktopJavaSideTest, TheTwoStoresAreSeparateFilesInTheDataFolder) {
    set(kLocal, "setItemInLocalStore", "com.tessavon.user.email", "local@example.org");
    set(kGlobal, "setItemInGlobalStore", "com.tessavon.user.email", "global@example.org");
    // Both stores hold the same key with different values, so a shared file would let the second
    // write replace the first.
    EXPECT_EQ(get(kLocal, "getItemFromLocalStore", "com.tessavon.user.email"), "local@example.org");
    EXPECT_EQ(get(kGlobal, "getItemFromGlobalStore", "com.tessavon.user.email"), "global@example.org");
    EXPECT_EQ(get(kLocal, "getItemFromLocalStore", "com.tessavon.students"), "");  // never stored
    EXPECT_EQ(DesktopJavaSide::instance().localStorePath(), folder_ + "/java_local_store.prefs");
    EXPECT_EQ(DesktopJavaSide::instance().globalStorePath(), folder_ + "/java_global_store.prefs");
    EXPECT_EQ(fileText(folder_ + "/java_local_store.prefs"), "com.tessavon.user.email=local@example.org\n");
}

TEST_F(DesktopJavaSideTest, StoredTextsSurviveARestartWhateverTheyHold) {
    // The texts hit the file format where it is weakest: an equals sign is also the separator, a
    // line break would split the entry, and a backslash at the end could swallow what follows it.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"com.tessavon.students", "[{\"name\":\"Ana\",\"grade\":\"KG\"}]"},
        {"key=with=equals", "value=with=equals"},
        {"multi\nline", "first\nsecond\r\n"},
        {"back\\slash", "ends in \\"},
        {"empty", ""},
        {"unicode", "Grüße 你好"},
    };
    for (const auto& e : entries) set(kLocal, "setItemInLocalStore", e.first, e.second);
    set(kLocal, "setItemInLocalStore", "empty", "");  // a second write replaces

    // The copied configuration keeps the data folder, so the second install finds the files the
    // first one wrote.
    DesktopJavaSideConfig config = DesktopJavaSide::instance().config();
    JavaBridgeDesktop::instance().reset();
    DesktopJavaSide::instance().install(config);  // a restart
    for (const auto& e : entries) {
        SCOPED_TRACE(e.first);
        EXPECT_EQ(get(kLocal, "getItemFromLocalStore", e.first), e.second);
    }
    // Seven writes, six entries: writing "empty" again must not add a second one.
    EXPECT_EQ(DesktopPreferenceFile(DesktopJavaSide::instance().localStorePath()).entries().size(), entries.size());
}

TEST_F(DesktopJavaSideTest, ADamagedLineIsWarnedAboutOnceAndNotWrittenBack) {
    { std::ofstream(folder_ + "/java_global_store.prefs") << "good=1\nno separator here\nbad\\escape=2\n"; }
    for (int read = 0; read < 3; ++read) EXPECT_EQ(get(kGlobal, "getItemFromGlobalStore", "good"), "1");
    ASSERT_EQ(AndroidLog::lines().size(), 2u) << "one warning per damaged line, however often the file is read";
    EXPECT_EQ(AndroidLog::lines()[0].tag, "DesktopJavaSide");
    EXPECT_NE(AndroidLog::lines()[0].text.find("line 2 is not an escaped key=value line"), std::string::npos)
        << AndroidLog::lines()[0].text;

    set(kGlobal, "setItemInGlobalStore", "new", "3");
    // A write puts out the whole file again from the entries that could be read, so the two
    // damaged lines are gone and the good one is kept beside the new one.
    EXPECT_EQ(fileText(folder_ + "/java_global_store.prefs"), "good=1\nnew=3\n");
    EXPECT_EQ(get(kGlobal, "getItemFromGlobalStore", "good"), "1");
    EXPECT_EQ(get(kGlobal, "getItemFromGlobalStore", "new"), "3");
    EXPECT_EQ(AndroidLog::lines().size(), 2u);
}

TEST_F(DesktopJavaSideTest, AnswersDeviceFactsFromTheConfiguration) {
    const char* details = "com/tessavon/nativeinfo/AppDetails";
    auto text = [&](const char* method) {
        return JavaBridge::callStaticStringMethod(JavaBridge::findStaticMethod(details, method, "()Ljava/lang/String;"));
    };
    EXPECT_EQ(text("getPackageName"), "com.tessavon.quazzle2");
    EXPECT_EQ(text("getSystemLanguageCode"), "en");
    EXPECT_EQ(text("getSystemRegionCode"), "US");
    EXPECT_TRUE(flag(details, "isUserCountryUSA"));
    EXPECT_FALSE(flag(details, "isNetworkReachable"));

    struct Region {
        const char* code;
        bool india, britain, usa;
    };
    // The three flags follow the region code, and FR shows that all of them can be false.
    // setConfig alone is enough for the next call to answer from the new region; no second install
    // is needed.
    for (const Region& r : {Region{"IN", true, false, false}, Region{"GB", false, true, false},
                            Region{"US", false, false, true}, Region{"FR", false, false, false}}) {
        SCOPED_TRACE(r.code);
        DesktopJavaSideConfig config = DesktopJavaSide::instance().config();
        config.regionCode = r.code;
        DesktopJavaSide::instance().setConfig(config);
        EXPECT_EQ(flag(details, "isUserCountryIndia"), r.india);
        EXPECT_EQ(flag(details, "isUserCountryBritain"), r.britain);
        EXPECT_EQ(flag(details, "isUserCountryUSA"), r.usa);
    }
}

TEST_F(DesktopJavaSideTest, TabletFlagsAreIndependent) {
    const char* utils = "com/tessavon/quazzle2/utils/Utils";
    EXPECT_FALSE(flag(utils, "getIsTablet"));
    EXPECT_FALSE(flag(utils, "getIsLargeTablet"));
    DesktopJavaSideConfig config = DesktopJavaSide::instance().config();
    config.isLargeTablet = true;
    DesktopJavaSide::instance().setConfig(config);
    // A large tablet does not count as a tablet here, so code that means either kind has to ask
    // both methods.
    EXPECT_FALSE(flag(utils, "getIsTablet"));
    EXPECT_TRUE(flag(utils, "getIsLargeTablet"));
}

TEST_F(DesktopJavaSideTest, TheLoggerKeepsLinesAndNavigateToHomeIsRecorded) {
    JavaBridge::callStaticVoidMethod(
        JavaBridge::findStaticMethod("com/tessavon/nativeinfo/TessavonLogger", "LOG", "(Ljava/lang/String;)V"),
        {"hello\n"});
    EXPECT_EQ(DesktopJavaSide::instance().loggedLines(), (std::vector<std::string>{"hello\n"}));

    // SetUp does not clear this counter, so the test compares with the value from before the call.
    int before = DesktopJavaSide::instance().navigateToHomeCount();
    EXPECT_TRUE(flag(PlatformConfig::kActivityClassPath, "navigateToHome"));
    EXPECT_EQ(DesktopJavaSide::instance().navigateToHomeCount(), before + 1);
}

}  // namespace

// The echo of an analytics call is a log line: a parent's address is masked
// there, while the Java side's record keeps the payload as it was sent.
TEST_F(DesktopJavaSideTest, TheEchoOfAnAnalyticsEventMasksTheParentsAddress) {
    DesktopJavaSideConfig config;
    config.dataFolder = folder_;
    config.echoLogToStandardOutput = true;
    DesktopJavaSide::instance().install(config);
    DesktopJavaSide::instance().clearAnalyticsCalls();
    const std::string withAddress = R"({"EventName":"EmailAdded","Email":"parent@example.org","App":"Quazzle 2"})";
    // Holds an @ under a member other than Email: masking goes by the member's name, not by what
    // the text looks like.
    const std::string withoutAddress = R"({"EventName":"First Launch","Note":"a@b"})";
    testing::internal::CaptureStdout();
    for (const std::string& payload : {withAddress, withoutAddress}) {
        JavaBridge::callStaticVoidMethod(
            JavaBridge::findStaticMethod("com/tessavon/analytics/Logger", "onRaiseEvent", "(Ljava/lang/String;)V"),
            {payload});
    }
    // Ends the capture before the checks, so that their own failure messages go to the real
    // output.
    const std::string echoed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(echoed.find("parent@example.org"), std::string::npos) << echoed;
    // The address has 18 characters. The x in the raw string's delimiter is needed because the
    // text itself contains )" and would end a plain raw string there.
    EXPECT_NE(echoed.find(R"x("Email":"p*** (18)")x"), std::string::npos) << echoed;
    EXPECT_NE(echoed.find(withoutAddress), std::string::npos) << echoed;  // no address member: as sent
    const auto calls = DesktopJavaSide::instance().analyticsCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].payload, withAddress);
}
