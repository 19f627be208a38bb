// The platform's alert dialog: what the Java side is asked to show, and the
// callback the user's choice reaches, on the engine thread.
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/EngineThread.h"
#include "platform/PlatformConfig.h"
#include "ui/NativeAlert.h"
#include "UiFixture.h"

namespace {

// Follows an alert from the request to the user's answer. Showing one with a callback passes its
// texts to the Java side and keeps the callback under an alert id; a dismissal with that id
// removes the entry and runs the callback with the tag and the translated button. Calling
// alertDidDismiss directly runs it at once, while a dismissal through the desktop Java side waits
// for the next tick. The recorder notes each answer and the thread it came on, and pendingCount
// tells how many callbacks are still waiting.
class NativeAlertDismissal : public UiFixture {
protected:
    // The callback captures the fixture, so it must not run after the test has ended. The button
    // is stored as an integer to let tag and button be compared as a plain pair.
    NativeAlert::Callback recorder() {
        return [this](int tag, NativeAlert::ButtonType button) {
            heard_.emplace_back(tag, static_cast<int>(button));
            onEngineThread_.push_back(EngineThread::isCurrent());
        };
    }
    // Gives the id of the newest alert and needs at least one to have been shown. With several
    // open, take each id before showing the next.
    std::string lastAlertId() const { return DesktopJavaSide::instance().shownAlerts().back().alertId; }

    std::vector<std::pair<int, int>> heard_;
    std::vector<bool> onEngineThread_;
};

TEST_F(NativeAlertDismissal, TheJavaSideGetsTheFiveTexts) {
    NativeAlert::showWithCallback("Failed to locate a match, try again later", "Could not find match", "OK", "", "",
                                  3932332, recorder());
    const auto shown = DesktopJavaSide::instance().shownAlerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Failed to locate a match, try again later");
    EXPECT_EQ(shown[0].message, "Could not find match");
    // Unused buttons are passed on as empty strings, so there are three captions whatever the
    // number of buttons.
    EXPECT_EQ(shown[0].captions, (std::vector<std::string>{"OK", "", ""}));
    EXPECT_EQ(NativeAlert::pendingCount(), 1u);
}

struct ButtonCase {
    const char* name;
    // The code Android's dialogs report: -1 positive, -2 negative, -3 neutral.
    int platformButton;
    // The integer value of the button type the callback should receive.
    int heard;
};
// GoogleTest finds this function through the argument's namespace, so it must stay beside the
// struct. Failures then print the case name instead of raw bytes.
inline void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class NativeAlertButtons : public NativeAlertDismissal, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(NativeAlertButtons, ThePlatformButtonMapsToTheCallbacksValue) {
    NativeAlert::showWithCallback("t", "m", "Cancel", "OK", "", 7, recorder());
    NativeAlert::alertDidDismiss(lastAlertId(), GetParam().platformButton);
    EXPECT_EQ(heard_, (std::vector<std::pair<int, int>>{{7, GetParam().heard}}));
    EXPECT_EQ(NativeAlert::pendingCount(), 0u);
}

// The neutral button and an unknown code such as 5 both arrive as 0, so a callback cannot tell
// them apart. The last argument turns each name into part of the test's name, which GoogleTest
// requires to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Buttons, NativeAlertButtons,
                         ::testing::Values(ButtonCase{"Positive", -1, 1}, ButtonCase{"Negative", -2, -1},
                                           ButtonCase{"Neutral", -3, 0}, ButtonCase{"AnyOther", 5, 0}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(NativeAlertDismissal, ADismissalFromThePlatformThreadIsHeardOnTheEngineThreadNextFrame) {
    NativeAlert::showWithCallback("t", "m", "Cancel", "", "", 7, recorder());
    DesktopJavaSide::instance().dismissAlert(lastAlertId(), -2);
    // Nothing has run yet: the answer is only queued for the engine thread, and the tick delivers
    // it. The platform's -2 then arrives as -1.
    EXPECT_TRUE(heard_.empty());
    tick();
    EXPECT_EQ(heard_, (std::vector<std::pair<int, int>>{{7, -1}}));
    EXPECT_EQ(onEngineThread_, (std::vector<bool>{true}));
    EXPECT_EQ(NativeAlert::pendingCount(), 0u);
}

TEST_F(NativeAlertDismissal, TwoOpenDialogsKeepTheirOwnEntries) {
    NativeAlert::showWithCallback("a", "m", "Cancel", "", "", 1, recorder());
    const std::string first = lastAlertId();
    NativeAlert::showWithCallback("b", "m", "Cancel", "", "", 2, recorder());
    const std::string second = lastAlertId();
    EXPECT_NE(first, second);
    // The later dialog is closed first, which shows that entries are found by id and not by order.
    // The other stays pending until its own id comes in.
    NativeAlert::alertDidDismiss(second, -1);
    EXPECT_EQ(heard_, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(NativeAlert::pendingCount(), 1u);
    NativeAlert::alertDidDismiss(first, -1);
    EXPECT_EQ(heard_.back(), std::make_pair(1, 1));
}

TEST_F(NativeAlertDismissal, AShowWithoutCallbackKeepsNothingAndItsDismissalIsOnlyLogged) {
    NativeAlert::show("Invalid Email", "Please enter a valid email address", "Ok");
    EXPECT_EQ(NativeAlert::pendingCount(), 0u);
    NativeAlert::alertDidDismiss(lastAlertId(), -1);
    // An id with no entry is ignored, so a stray or repeated dismissal does no harm to the caller.
    NativeAlert::alertDidDismiss("never-shown", -1);
    EXPECT_TRUE(heard_.empty());
}

TEST_F(NativeAlertDismissal, ACallbackMayShowTheNextAlert) {
    NativeAlert::showWithCallback("first", "m", "OK", "", "", 1, [this](int tag, NativeAlert::ButtonType button) {
        heard_.emplace_back(tag, static_cast<int>(button));
        // This adds a new entry while the first dismissal is still being handled. The count of 1
        // afterwards shows that the first entry is gone and the new one survived.
        NativeAlert::showWithCallback("second", "m", "OK", "", "", 2, recorder());
    });
    NativeAlert::alertDidDismiss(lastAlertId(), -1);
    EXPECT_EQ(NativeAlert::pendingCount(), 1u);
    NativeAlert::alertDidDismiss(lastAlertId(), -2);
    EXPECT_EQ(heard_, (std::vector<std::pair<int, int>>{{1, 1}, {2, -1}}));
}

// When the Java class cannot be reached the callback is dropped. Keeping it would leave an entry
// that no dismissal could ever clear.
TEST_F(NativeAlertDismissal, WithoutTheJavaMethodNothingIsShownOrKept) {
    JavaBridgeDesktop::instance().unregisterClass(PlatformConfig::kAlertClassPath);
    NativeAlert::showWithCallback("t", "m", "OK", "", "", 1, recorder());
    EXPECT_EQ(NativeAlert::pendingCount(), 0u);
    EXPECT_TRUE(DesktopJavaSide::instance().shownAlerts().empty());
}

}  // namespace
