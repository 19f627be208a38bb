// When the in-app rating dialog is asked for: the run count and flags of the
// installed version in the settings store, the two forms' rules, what
// analytics hears and what the Java side is asked.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/FoundationTestFixture.h"
#include "engine/SettingsStore.h"
#include "json/Json.h"
#include "services/EventTracker.h"
#include "services/analytics/Listener.h"
#include "services/rating/RatingController.h"
#include "services/rating/RatingControllerInner.h"

namespace {

using tessavon::rating::RatingController;
using tessavon::rating::RatingControllerInner;

// Each test starts from an emptied settings store and a running analytics listener, then reads
// effects from the store and from the calls that the desktop Java side records.
class RatingPrompt : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        SettingsStore::getInstance()->clear();
        tessavon::analytics::Listener::getInstance()->start();
        // The records are emptied after the listener has started, so nothing that its start may
        // send counts towards a test.
        DesktopJavaSide::instance().clearAnalyticsCalls();
        DesktopJavaSide::instance().clearRatingDialogsShown();
    }
    void TearDown() override {
        tessavon::analytics::Listener::getInstance()->stop();
        FoundationTest::TearDown();
    }

    static RatingController* rating() { return RatingController::getInstance(); }
    static void runs(int count) {
        for (int i = 0; i < count; ++i) rating()->incrementRunCount();
    }
    // The names of the events analytics received since the last call.
    static std::vector<std::string> takeEvents() {
        std::vector<std::string> names;
        for (const auto& call : DesktopJavaSide::instance().analyticsCalls()) {
            // Calls to other methods are passed over here, and the clear below drops them too.
            if (call.method == "onRaiseEvent") names.push_back(json::parse(call.payload)["EventName"].as_string());
        }
        DesktopJavaSide::instance().clearAnalyticsCalls();
        return names;
    }
    static std::vector<std::string> takeDialogs() {
        // The list is copied before the clear, so a second take returns just the dialogs shown in
        // between.
        std::vector<std::string> dialogs = DesktopJavaSide::instance().ratingDialogsShown();
        DesktopJavaSide::instance().clearRatingDialogsShown();
        return dialogs;
    }
    // The default of -1 tells a key that was never written from a stored count of 0.
    static int storedInt(const std::string& key) { return SettingsStore::getInstance()->getIntegerForKey(key, -1); }
    // A missing key and a stored false look the same here; where the difference matters, ask
    // hasKey.
    static bool storedBool(const std::string& key) { return SettingsStore::getInstance()->getBoolForKey(key, false); }
    // Changes the version name alone and leaves the settings store as it is, so the keys of the
    // earlier version can still be read afterwards.
    void switchToVersion(const std::string& version) {
        DesktopJavaSideConfig config = javaConfig();
        config.versionName = version;
        installJavaSide(config);
    }
};

// One ask after a setup on a fresh install of version 1.0.
struct AskCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold just letters,
    // digits and underscores.
    const char* name;
    int runs;
    int starsPlayed;  // -1: no board ended
    bool askedBefore;
    const char* source;  // null: the count form
    // Used by the count form alone; rows with a source leave it at 0.
    int count;
    // Drives the expected return value, event, dialog and stored values alike.
    bool met;
};
void PrintTo(const AskCase& c, std::ostream* os) { *os << c.name; }

class RatingAsk : public RatingPrompt, public ::testing::WithParamInterface<AskCase> {};

TEST_P(RatingAsk, TheRuleDecidesAndAnalyticsAndTheJavaSideHearOfIt) {
    const AskCase& c = GetParam();
    runs(c.runs);
    if (c.starsPlayed >= 0) rating()->setPlayedAtLeastOneLevel(c.starsPlayed);
    // Writing the flag directly, instead of asking once, keeps the run count that runs() stored;
    // an ask that is met would set it to 0.
    if (c.askedBefore) SettingsStore::getInstance()->setBoolForKey("AskedForRating_1.0", true);
    // Drops what the setup raised, so that the list compared below holds the events of the ask
    // alone.
    takeEvents();

    const bool shown = c.source ? rating()->askForInAppRatingIfPossible(std::string(c.source))
                                : rating()->askForInAppRatingIfPossible(c.count, "Default Result Layer");
    EXPECT_EQ(shown, c.met);
    EXPECT_EQ(takeEvents(),
              std::vector<std::string>{c.met ? "RatingConditionsMet" : "RatingConditionsNotMet"});
    EXPECT_EQ(takeDialogs(), c.met ? std::vector<std::string>{""} : std::vector<std::string>{});
    // A met ask sets the count to 0, as with 3 runs and count 3; a refused one leaves it alone, so
    // one star after 5 runs keeps 5. Without a run or a met ask the key would stay unwritten and
    // read as -1.
    EXPECT_EQ(storedInt("NumberOfRuns_1.0"), c.met ? 0 : (c.runs > 0 ? c.runs : -1));
    EXPECT_EQ(storedBool("AskedForRating_1.0"), c.met || c.askedBefore);
}

// The source form needs two stars and the exact page name, but no run at all. The count form needs
// no stars: count 3 is refused after 2 runs and met after 3, while count 2 is refused even after
// 10 runs. In both forms an earlier ask for the same version refuses.
INSTANTIATE_TEST_SUITE_P(
    Asks, RatingAsk,
    ::testing::Values(
        AskCase{"HomePageOnAFreshInstall", 1, -1, false, "Home page", 0, false},
        AskCase{"HomePageAfterTwoStars", 1, 2, false, "Home page", 0, true},
        AskCase{"ReportsPageAfterTwoStarsOnTheFirstRun", 1, 2, false, "Reports page", 0, true},
        AskCase{"ReportsPageWithoutRunsAfterThreeStars", 0, 3, false, "Reports page", 0, true},
        AskCase{"HomePageAfterOneStar", 5, 1, false, "Home page", 0, false},
        AskCase{"HomePageInOtherLetterCase", 5, 2, false, "home page", 0, false},
        AskCase{"AnyOtherSource", 5, 2, false, "Default Result Layer", 0, false},
        AskCase{"HomePageOnceAsked", 5, 2, true, "Home page", 0, false},
        AskCase{"CountThreeOnTheSecondRun", 2, -1, false, nullptr, 3, false},
        AskCase{"CountThreeOnTheThirdRun", 3, -1, false, nullptr, 3, true},
        AskCase{"CountFourOnTheTenthRun", 10, 2, false, nullptr, 4, true},
        AskCase{"CountTwoOnTheTenthRun", 10, 2, false, nullptr, 2, false},
        AskCase{"CountThreeOnceAsked", 10, 2, true, nullptr, 3, false}),
    [](const ::testing::TestParamInfo<AskCase>& info) { return std::string(info.param.name); });

TEST_F(RatingPrompt, OneVersionAsksOnceAndANewVersionStartsOverKeepingThePlayedLevel) {
    runs(3);
    rating()->setPlayedAtLeastOneLevel(2);
    EXPECT_EQ(storedInt("NumberOfRuns_1.0"), 3);
    EXPECT_TRUE(storedBool("PlayedAtLeastOneLevel"));
    EXPECT_TRUE(rating()->askForInAppRatingIfPossible(3, "Default Result Layer"));
    EXPECT_FALSE(rating()->askForInAppRatingIfPossible(3, "Default Result Layer"));
    EXPECT_FALSE(rating()->askForInAppRatingIfPossible(std::string("Home page")));
    // Counting goes on after the ask, from the 0 it left behind, so the old version ends at 5 and
    // not at 8. The flag still refuses.
    runs(5);
    EXPECT_FALSE(rating()->askForInAppRatingIfPossible(5, "Default Result Layer"));
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"RatingConditionsMet", "RatingConditionsNotMet",
                                                      "RatingConditionsNotMet", "RatingConditionsNotMet"}));
    EXPECT_EQ(takeDialogs().size(), 1u);

    switchToVersion("1.1");
    // Nothing is stored under the 1.1 keys yet, so the count reads as 0 and the flag as false.
    EXPECT_EQ(RatingControllerInner().getRunCount(), 0);
    EXPECT_FALSE(RatingControllerInner().haveAskedForRating());
    rating()->incrementRunCount();
    EXPECT_EQ(storedInt("NumberOfRuns_1.1"), 1);
    EXPECT_EQ(storedInt("NumberOfRuns_1.0"), 5) << "the old version's count stays where it was";
    // One run is enough because the page form looks at the played level, whose key carries no
    // version name.
    EXPECT_TRUE(rating()->askForInAppRatingIfPossible(std::string("Home page"))) << "the played level is kept";
    EXPECT_TRUE(storedBool("AskedForRating_1.1"));
    EXPECT_EQ(takeDialogs().size(), 1u);
}

TEST_F(RatingPrompt, FewerThanTwoStarsNeverMarkAndNothingClearsThePlayedLevel) {
    RatingControllerInner inner;
    for (int stars : {0, 1, -3}) inner.setPlayedAtLeastOneLevel(stars);
    EXPECT_FALSE(SettingsStore::getInstance()->hasKey("PlayedAtLeastOneLevel")) << "nothing written without a change";
    inner.setPlayedAtLeastOneLevel(2);
    // A poorer result later must not take back the mark that two stars have set.
    inner.setPlayedAtLeastOneLevel(0);
    EXPECT_TRUE(inner.hasPlayedAtLeastOneLevel());
}

TEST_F(RatingPrompt, TheKeysEndInTheVersionNameOrInTheUnderscoreWithoutOne) {
    RatingControllerInner inner;
    EXPECT_EQ(inner.getRunCountKey(), "NumberOfRuns_1.0");
    EXPECT_EQ(inner.getHaveAskedForRatingKey(), "AskedForRating_1.0");
    // The same object is asked before and after the switch, so the version name has to be read at
    // each call and not kept from construction.
    switchToVersion("");
    EXPECT_EQ(inner.getRunCountKey(), "NumberOfRuns_");
    EXPECT_EQ(inner.getHaveAskedForRatingKey(), "AskedForRating_");
}

TEST_F(RatingPrompt, EachStartOfTrackingCountsOneRun) {
    EventTracker::defaultTracker()->configureRatingPlugin();
    EventTracker::defaultTracker()->startTrackingWithLaunchOptions(nullptr, nullptr);
    // The store began without a count, so the 2 comes from the two tracker calls above together.
    EXPECT_EQ(storedInt("NumberOfRuns_1.0"), 2);
}

TEST_F(RatingPrompt, AMissingJavaDialogIsLoggedAndStillCountsAsAsked) {
    JavaBridgeDesktop::instance().unregisterClass("com/tessavon/rating/RatingController");
    runs(4);
    // The result says that the conditions were met, not that a dialog came up.
    EXPECT_TRUE(rating()->askForInAppRatingIfPossible(3, "Default Result Layer"));
    EXPECT_TRUE(logged("#######################Coudl not find the method showInAppRatingPopup!#####################"));
    // The reset and the flag do not depend on the Java call succeeding, so this version is not
    // asked for again.
    EXPECT_EQ(storedInt("NumberOfRuns_1.0"), 0);
    EXPECT_TRUE(storedBool("AskedForRating_1.0"));
}

}  // namespace
