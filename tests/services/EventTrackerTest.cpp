/*
 * Checks how EventTracker turns screen views and events into calls on the LegacyAnalytics
 * interface, and when tracking counts as active. The fixture installs a recording implementation
 * as the shared instance, and the tests compare the recorded rows. Screen views and events go out
 * twice, first under the edition's own tracking id and then under the id shared by all apps, with
 * names composed differently for ordinary views and events. The recorder is a member of the
 * fixture, so it has to be uninstalled before the fixture is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FoundationTestFixture.h"
#include "engine/BoxedString.h"
#include "engine/RefDictionary.h"
#include "services/EventTracker.h"
#include "services/analytics/LegacyAnalytics.h"
#include "services/analytics/Listener.h"

namespace {

// Stands in for the silent tracker interface and records what it is handed.
class RecordingTracker : public LegacyAnalytics {
public:
    // A row holds id, category, action and label, in the order sent.
    std::vector<std::vector<std::string>> sent;
    // A row has two entries for a plain screen and three when a currency came with it, so its
    // length tells which overload was called.
    std::vector<std::vector<std::string>> screens;
    int configured = 0;

    void configure() override { ++configured; }
    void send(const std::string& id, const std::string& category, const std::string& action, const std::string& label,
              const int* value) override {
        // None of these tests passes a number with an event, so a value here would be one the
        // tracker made up.
        EXPECT_EQ(value, nullptr);
        sent.push_back({id, category, action, label});
    }
    void sendScreen(const std::string& id, const std::string& name) override { screens.push_back({id, name}); }
    void sendScreen(const std::string& id, RefDictionary*, const std::string& name, const std::string& currency) override {
        screens.push_back({id, name, currency});
    }
};

class EventTrackerTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        LegacyAnalytics::replaceSharedInstance(&recorder_);
    }
    void TearDown() override {
        // The shared instance must stop pointing at recorder_ before the fixture and its members
        // go away.
        LegacyAnalytics::replaceSharedInstance(nullptr);
        // Starting the tracker also starts the analytics bus, whose listener would otherwise live
        // on into the next test.
        tessavon::analytics::Listener::getInstance()->stop();
        FoundationTest::TearDown();
    }
    static EventTracker* tracker() { return EventTracker::defaultTracker(); }
    std::string edition() const { return AppConstants::getInstance()->trackingId; }
    RecordingTracker recorder_;
};

const char* const kShared = "UA-TESSAVON-ALL-APPS";

TEST_F(EventTrackerTest, AScreenViewGoesToBothTrackersUnderItsComposedNames) {
    // The first call takes plain strings and the second boxed ones; both overloads must compose
    // names alike.
    tracker()->logMoveToStageWithInfoWithParameters(std::string("Home"), std::string(""), nullptr);
    tracker()->logMoveToStageWithInfoWithParameters(BoxedString::create("Map"), BoxedString::create("Fire"), nullptr);
    // Parts are joined with "_": "Map" and "Fire" give "Map_Fire", and the shared tracker adds the
    // app name. The empty info of "Home" leaves no extra underscore.
    const std::vector<std::vector<std::string>> expected = {
        {edition(), "Home"}, {kShared, "Home_Quazzle 2"}, {edition(), "Map_Fire"}, {kShared, "Map_Fire_Quazzle 2"}};
    EXPECT_EQ(recorder_.screens, expected);
    // An empty edition id would match itself in the rows above, so it is ruled out separately.
    EXPECT_FALSE(edition().empty());
}

TEST_F(EventTrackerTest, AScreenViewWithoutAScreenNameSendsNothing) {
    tracker()->logMoveToStageWithInfoWithParameters(std::string(""), std::string("Info"), nullptr);
    // A null screen name counts as an empty one, and the info alone is not enough to send a view.
    tracker()->logMoveToStageWithInfoWithParameters(nullptr, BoxedString::create("Info"), nullptr);
    EXPECT_TRUE(recorder_.screens.empty());
}

TEST_F(EventTrackerTest, AnEventGoesPlainToTheEditionAndPrefixedToTheSharedTracker) {
    tracker()->logAnalyticsEventWithCategoryWithActionWithLabel(BoxedString::create("Game"),
                                                                BoxedString::create("Completed"), nullptr);
    // The shared tracker gets "Quazzle 2_" before both the category and the action. The null label
    // arrives as an empty text.
    const std::vector<std::vector<std::string>> expected = {{edition(), "Game", "Completed", ""},
                                                            {kShared, "Quazzle 2_Game", "Quazzle 2_Completed", ""}};
    EXPECT_EQ(recorder_.sent, expected);
}

TEST_F(EventTrackerTest, TheSettingsEventNameSkipsEmptyPartsAndTheLifecycleActions) {
    struct Case {
        const char* category;
        const char* action;
        const char* label;
        const char* expected;
    };
    // An empty action or label is left out together with its underscore. Start, End, Completed and
    // AchievementUnlocked give an empty name whatever the label. The comparison minds the case, so
    // "completed" is an ordinary action.
    const std::vector<Case> cases = {
        {"Game", "Tap", "Level1", "Game_Tap_Level1"}, {"Game", "Tap", "", "Game_Tap"},
        {"Game", "", "Level1", "Game_Level1"},        {"Game", "", "", "Game"},
        {"Game", "Start", "x", ""},                   {"Game", "End", "x", ""},
        {"Game", "Completed", "x", ""},               {"Game", "AchievementUnlocked", "", ""},
        {"Game", "completed", "", "Game_completed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + "/" + c.action + "/" + c.label);
        EXPECT_EQ(EventTracker::settingsEventNameFor(c.category, c.action, c.label), c.expected);
    }
    // The settings name joins screen and info with ":" instead of "_" and leaves out the third
    // argument, "A".
    EXPECT_EQ(EventTracker::screenNamesFor("Map", "Fire", "A").settingsName, "Map:Fire");
    EXPECT_EQ(EventTracker::screenNamesFor("Map", "", "A").settingsName, "Map");
}

TEST_F(EventTrackerTest, TrackingIsActiveFromTheStartWhileInTheForeground) {
    tracker()->release();  // a fresh tracker
    // Emptied so that the list compared below holds only what the start itself causes.
    DesktopJavaSide::instance().clearAnalyticsCalls();
    EXPECT_FALSE(tracker()->getIsActive());
    tracker()->startTrackingWithLaunchOptions(nullptr, RefDictionary::create());
    EXPECT_TRUE(tracker()->getIsActive());
    EXPECT_EQ(recorder_.configured, 1);
    std::vector<std::string> methods;
    for (const auto& call : DesktopJavaSide::instance().analyticsCalls()) methods.push_back(call.method);
    // A bus started twice would repeat these names, so the exact list checks both the order and
    // the single start.
    EXPECT_EQ(methods, (std::vector<std::string>{"start", "updateUserProfile", "onRaiseEvent"}))
        << "the bus started once";
    tracker()->onEnterBackground();
    EXPECT_FALSE(tracker()->getIsActive());
    tracker()->onBecomeActive();
    EXPECT_TRUE(tracker()->getIsActive());
}

TEST_F(EventTrackerTest, ScreensWithCurrencyGoToBothTrackers) {
    tracker()->logAnalyticsEventOnScreenWithCurrency(nullptr, BoxedString::create("Store"), nullptr);
    // Unlike ordinary screen views, the name goes to the shared tracker without the app name. The
    // null currency becomes an empty text.
    const std::vector<std::vector<std::string>> expected = {{edition(), "Store", ""}, {kShared, "Store", ""}};
    EXPECT_EQ(recorder_.screens, expected);
}

TEST_F(EventTrackerTest, NetworkReachabilityIsTheJavaSidesAnswer) {
    EXPECT_FALSE(tracker()->isNetworkReachable());
    DesktopJavaSideConfig online = javaConfig();
    online.networkReachable = true;
    // The second answer must change with the new Java side, so the tracker cannot keep the first
    // one.
    installJavaSide(online);
    EXPECT_TRUE(tracker()->isNetworkReachable());
}

}  // namespace
