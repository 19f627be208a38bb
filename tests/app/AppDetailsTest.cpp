#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppDetails.h"
#include "engine/AndroidLog.h"
#include "engine/EpochClock.h"
#include "engine/FileAccess.h"
#include "engine/JavaBridgeDesktop.h"
#include "engine/SettingsStore.h"
#include "platform/DesktopJavaSide.h"

namespace {

const char* kAppDetails = "com/tessavon/nativeinfo/AppDetails";

class AppDetailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/q2-appdetails-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        previousWritable_ = FileAccess::getInstance()->getWritablePath();
        // The store is closed before the writable path moves to the new folder. TearDown keeps the
        // same order: close, restore the path, then delete the folder.
        SettingsStore::getInstance()->close();
        FileAccess::getInstance()->setWritablePath(folder_);
        // The bridge is emptied before the Java side is installed on it; the other way round, the
        // reset would undo the installation.
        JavaBridgeDesktop::instance().reset();
        DesktopJavaSideConfig config;
        config.echoLogToStandardOutput = false;
        DesktopJavaSide::instance().install(config);
        AndroidLog::clear();
    }
    void TearDown() override {
        // Holds for each test here: no call may leave a local Java reference behind, whether or
        // not the class was found.
        EXPECT_EQ(JavaBridgeDesktop::instance().liveLocalReferences(), 0);
        // The interval test's clock source refers to a local variable that is gone by now, so the
        // source must not outlive the test.
        EpochClock::setSource(nullptr);
        SettingsStore::getInstance()->close();
        FileAccess::getInstance()->setWritablePath(previousWritable_);
        std::filesystem::remove_all(folder_);
    }
    // Changes the package identifier alone: the current configuration is copied, edited and set
    // again, so the other answers stay as they were.
    static void usePackage(const std::string& id) {
        DesktopJavaSideConfig config = DesktopJavaSide::instance().config();
        config.packageName = id;
        DesktopJavaSide::instance().setConfig(config);
    }
    std::string folder_;
    std::string previousWritable_;
};

struct EditionCase {
    const char* packageId;
    // QZ2, MP, QZ1, Vantrel, Oskiro, Ferrowin
    std::vector<bool> expected;
};

// The first six identifiers each turn on one edition. The last three turn on none: a suffix such
// as .debug, the same letters in upper case, and an empty identifier all fail an exact comparison.
TEST_F(AppDetailsTest, EditionTestsCompareThePackageIdentifierExactly) {
    const std::vector<EditionCase> cases = {
        {"com.tessavon.quazzle2", {true, false, false, false, false, false}},
        {"com.tessavon.quazzle_2_mp", {false, true, false, false, false, false}},
        {"com.tessavon.quazzle", {false, false, true, false, false, false}},
        {"com.tessavon.nimbrel", {false, false, false, true, false, false}},
        {"com.tessavon.nimbrel_quorrel", {false, false, false, false, true, false}},
        {"com.tessavon.nimbrel_marrowind", {false, false, false, false, false, true}},
        {"com.tessavon.quazzle2.debug", {false, false, false, false, false, false}},
        {"COM.TESSAVON.QUAZZLE2", {false, false, false, false, false, false}},
        {"", {false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packageId);
        usePackage(c.packageId);
        // The order of these calls must match the order of the flags in EditionCase::expected,
        // since the two vectors are compared position by position.
        std::vector<bool> actual = {AppDetails::isQZ2PaidApp(),     AppDetails::isMPPaidApp(),
                                    AppDetails::isQZ1PaidApp(),     AppDetails::isVantrelPaidApp(),
                                    AppDetails::isOskiroPaidApp(),  AppDetails::isFerrowinPaidApp()};
        EXPECT_EQ(actual, c.expected);
    }
}

// The first call is made under the default package and the next two after the change. An
// identifier remembered from the first call would make the second answer wrong and leave fewer
// than three getPackageName calls.
TEST_F(AppDetailsTest, EachEditionTestAsksJavaAgain) {
    JavaBridgeDesktop::instance().clearCalls();
    AppDetails::isMPPaidApp();
    usePackage("com.tessavon.quazzle_2_mp");
    EXPECT_TRUE(AppDetails::isMPPaidApp());
    EXPECT_FALSE(AppDetails::isQZ2PaidApp());
    EXPECT_EQ(JavaBridgeDesktop::instance().callsTo(kAppDetails, "getPackageName").size(), 3u);
}

TEST_F(AppDetailsTest, SiblingAppTestsWriteTheirErrorLine) {
    usePackage("com.tessavon.quazzle2");
    AppDetails::isQZ2PaidApp();  // no line for the game's own editions
    AppDetails::isVantrelPaidApp();
    AppDetails::isOskiroPaidApp();
    AppDetails::isFerrowinPaidApp();
    // SetUp cleared the log, so these lines come from this test. Four questions were asked but
    // three lines are expected, in the order of the calls; the second identifier in each text
    // tells which question wrote it.
    auto lines = AndroidLog::lines();
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.priority, AndroidLog::ERROR);
        EXPECT_EQ(line.tag, "AppDetails_Android");
    }
    EXPECT_EQ(lines[0].text, "Is vantrel app: com.tessavon.quazzle2 and com.tessavon.nimbrel");
    EXPECT_EQ(lines[1].text, "Is vantrel app: com.tessavon.quazzle2 and com.tessavon.nimbrel_quorrel");
    EXPECT_EQ(lines[2].text, "Is vantrel app: com.tessavon.quazzle2 and com.tessavon.nimbrel_marrowind");
}

TEST_F(AppDetailsTest, DeviceFactsComeFromJava) {
    DesktopJavaSideConfig config = DesktopJavaSide::instance().config();
    config.deviceDetails = "Pixel 7, Android 14";
    config.versionName = "2.4.1";
    // Language and region differ, so the country answers below show that Britain is not derived
    // from the language code.
    config.languageCode = "de";
    config.regionCode = "GB";
    config.locale = "de_GB";
    config.networkReachable = true;
    DesktopJavaSide::instance().setConfig(config);

    EXPECT_EQ(AppDetails::get(), "Pixel 7, Android 14");
    EXPECT_EQ(AppDetails::getVersionName(), "2.4.1");
    // Not set in this test: this is the package name the default configuration carries.
    EXPECT_EQ(AppDetails::getAppIdentifier(), "com.tessavon.quazzle2");
    EXPECT_EQ(AppDetails::getSystemLanguageCode(), "de");
    EXPECT_EQ(AppDetails::getSystemRegionCode(), "GB");
    EXPECT_EQ(AppDetails::getSystemLocale(), "de_GB");
    EXPECT_TRUE(AppDetails::isNetworkReachable());
    EXPECT_TRUE(AppDetails::isUserCountryBritain());
    EXPECT_FALSE(AppDetails::isUserCountryIndia());
    EXPECT_FALSE(AppDetails::isUserCountryUSA());
    EXPECT_FALSE(AppDetails::isUserCountryChina());
}

TEST_F(AppDetailsTest, WithoutTheJavaClassEverythingIsNeutral) {
    JavaBridgeDesktop::instance().unregisterClass(kAppDetails);
    EXPECT_EQ(AppDetails::get(), "");
    EXPECT_EQ(AppDetails::getVersionName(), "");
    EXPECT_EQ(AppDetails::getAppIdentifier(), "");
    EXPECT_EQ(AppDetails::getSystemLocale(), "");
    EXPECT_FALSE(AppDetails::isNetworkReachable());
    EXPECT_FALSE(AppDetails::isUserCountryUSA());
    EXPECT_FALSE(AppDetails::isQZ2PaidApp());
    EXPECT_FALSE(AppDetails::isUserCountryChina());
    auto logged = DesktopJavaSide::instance().loggedLines();
    // Eight questions are asked above but seven lines are logged. The seventh names
    // getPackageName, which isQZ2PaidApp asks for, so the isUserCountryChina call after it adds
    // none.
    ASSERT_EQ(logged.size(), 7u);
    EXPECT_EQ(logged[0], "#######################Coudl not find the method get!#####################\n");
    EXPECT_EQ(logged[6], "#######################Coudl not find the method getPackageName!#####################\n");
}

TEST_F(AppDetailsTest, IntervalsCountFromTheStoredTime) {
    double now = 1700000000.0;
    // The source reads the local variable by reference, so raising now moves the clock without
    // setting the source again.
    EpochClock::setSource([&now] { return now; });

    // Never set: the stored time reads as 0.
    EXPECT_TRUE(AppDetails::isIntervalElapsedFor("lastReportTime", 1700000000));
    // With a stored time of 0 the elapsed time is 1700000000 s: an interval of that length has
    // passed, one a second longer has not.
    EXPECT_FALSE(AppDetails::isIntervalElapsedFor("lastReportTime", 1700000001));

    AppDetails::setCurrentTimeFor("lastReportTime");
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("lastReportTime"), 1700000000);
    EXPECT_TRUE(AppDetails::isIntervalElapsedFor("lastReportTime", 0));
    // 86399 s after the stored time a day is not yet over; one more second makes the difference
    // exactly 86400, and equality counts as elapsed.
    now += 86399;
    EXPECT_FALSE(AppDetails::isIntervalElapsedFor("lastReportTime", 86400));
    now += 1;
    EXPECT_TRUE(AppDetails::isIntervalElapsedFor("lastReportTime", 86400));
}

}  // namespace
