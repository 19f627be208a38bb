// The loading screen of a locale's asset download: what it asks the Java
// side, and how its alerts end, retry or report the download.
#include <ostream>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "app/LoadingLayerNotifications.h"
#include "app/LocalizedAssetLoadingLayerStrategy.h"
#include "engine/BoxedValues.h"
#include "engine/Button.h"
#include "engine/LoadingBar.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "screens/loading/LoadingLayer.h"

namespace {

namespace Note = LoadingLayerNotifications;

// The class name is in JNI form, with slashes. It must match the one used by the download call, or
// the handler registered in SetUp isn't reached.
const char* const kAssetManager = "com/tessavon/nativeinfo/TessavonAssetManager";
const int kPlatformPositive = -1;  // the dialog's second caption
const int kPlatformNegative = -2;  // its first (cancel) caption

// Runs the loading layer with the real locale strategy, recording the downloads asked of Java and
// counting the callbacks. Alerts stay open until a test answers them.
class LocaleDownloadScreen : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // Answers the Java method that takes one string and returns nothing. It only notes the
        // locale; the download's outcome comes from the notifications a test posts. It has to be
        // registered before a screen is shown, because showing one already asks for the download.
        JavaBridgeDesktop::instance().registerStaticMethod(kAssetManager, "downloadAssetsForLocale",
                                                           "(Ljava/lang/String;)V", [this](const JavaCall& call) {
                                                               downloads_.push_back(call.arguments.at(0).text);
                                                               return JavaValue::none();
                                                           });
        scene_ = runScene();
    }

    LoadingLayer* showScreen(bool atLaunch) {
        // "fr" and "SettingsPage" come back as Locale and Source in the expected reports. The flag
        // decides whether the screen starts by itself or waits for a start notification.
        LoadingLayer* layer = LoadingLayer::create(LocalizedAssetLoadingLayerStrategy::create("fr", "SettingsPage", atLaunch));
        // The callbacks are set before the layer enters the scene, so nothing that happens on
        // entering can miss them.
        layer->setupCallbacks([this](RefCounted*) { ++successes_; }, [this](RefCounted*) { ++failures_; });
        scene_->addChild(layer);
        return layer;
    }

    // The screen's first child of that kind, or null.
    template <class Node>
    static Node* childOf(SceneNode* layer) {
        for (SceneNode* child : layer->getChildren()) {
            // Only direct children are searched, in child order; a node nested inside another is
            // not found.
            if (auto* found = dynamic_cast<Node*>(child)) return found;
        }
        return nullptr;
    }

    static void post(const std::string& name, RefCounted* object = nullptr) {
        NotificationHub::getInstance()->post(name, object);
    }

    // The user answers the last alert shown; its answer arrives in the next frame.
    void answerLastAlert(int which) {
        // A failed assertion here leaves only this helper, not the test that called it, so the
        // checks after the call still run.
        ASSERT_FALSE(alerts().empty());
        // Answers the newest alert by its id, so a test that raises two alerts in turn can use the
        // same call for both.
        DesktopJavaSide::instance().dismissAlert(alerts().back().alertId, which);
        tick();
    }

    Scene* scene_ = nullptr;
    std::vector<std::string> downloads_;
    // Counts runs of the success callback; failures_ does the same for the failure callback, which
    // also runs when the user cancels.
    int successes_ = 0;
    int failures_ = 0;
};

TEST_F(LocaleDownloadScreen, AtLaunchTheDownloadStartsAndTheScreenShowsAtOnce) {
    LoadingLayer* layer = showScreen(true);
    // One request only, made while the screen was being shown.
    EXPECT_EQ(downloads_, std::vector<std::string>{"fr"});
    // The background, the close button, the title and the progress bar.
    ASSERT_EQ(layer->getChildrenCount(), 4u);
    auto* background = dynamic_cast<Sprite*>(layer->getChildren()[0]);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getFileName(), "ui-assets/background.png");
    EXPECT_NE(childOf<Button>(layer), nullptr);
    EXPECT_NE(childOf<LoadingBar>(layer), nullptr);
    auto* title = childOf<TextLabel>(layer);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Downloading Assets...");
}

TEST_F(LocaleDownloadScreen, AfterALanguageChoiceTheScreenWaitsForTheStart) {
    LoadingLayer* layer = showScreen(false);
    // The download is requested right away even though nothing is drawn yet; only the elements
    // wait for the start.
    EXPECT_EQ(downloads_, std::vector<std::string>{"fr"});
    // In this mode the screen does not post the start itself, so the layer is still empty.
    EXPECT_TRUE(posted(Note::kOnStart).empty());
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    post(Note::kOnStart);
    EXPECT_EQ(layer->getChildrenCount(), 4u);
}

TEST_F(LocaleDownloadScreen, ASuccessRunsTheCallbackAndClosesTheScreen) {
    LoadingLayer* layer = showScreen(false);
    RefPtr<LoadingLayer> keep(layer);
    // No start was posted, so this also shows that a success closes a screen that has drawn
    // nothing.
    post(Note::kOnSuccess);
    EXPECT_EQ(successes_, 1);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(LocaleDownloadScreen, AFailureWithAReasonIsToldAndReportedThenTheScreenCloses) {
    LoadingLayer* layer = showScreen(false);
    RefPtr<LoadingLayer> keep(layer);
    post(Note::kOnFailure, BoxedString::create("Disk"));
    // The failure callback doesn't wait for the alert, unlike the reports and the closing, which
    // follow the answer.
    EXPECT_EQ(failures_, 1);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].title, "Download Failed");
    EXPECT_EQ(alerts()[0].message, "Going back to previous locale.");
    // The captions are listed as negative, positive and a third one. A single "Ok" therefore takes
    // the negative place and is answered with kPlatformNegative.
    EXPECT_EQ(alerts()[0].captions, (std::vector<std::string>{"Ok", "", ""}));
    EXPECT_EQ(layer->getParent(), scene_);  // until the alert is answered

    answerLastAlert(kPlatformNegative);
    // The reason is the text posted with the failure. The event below carries the source but
    // neither locale nor reason.
    EXPECT_EQ(raised(), std::vector<std::string>{"Locale Download Failed: Locale=fr Source=SettingsPage Reason=Disk"});
    EXPECT_EQ(events(), std::vector<std::string>{"Locale Download/Locale Download Failed/SettingsPage"});
    EXPECT_EQ(layer->getParent(), nullptr);
}

TEST_F(LocaleDownloadScreen, AFailureWithoutAReasonJustClosesAndAnOddOneReadsUnknown) {
    LoadingLayer* layer = showScreen(false);
    RefPtr<LoadingLayer> keep(layer);
    // With no object there is no alert to wait for, so the screen goes at once.
    post(Note::kOnFailure);
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(layer->getParent(), nullptr);

    RefPtr<LoadingLayer> second(showScreen(false));
    // An object that isn't text still raises the alert, but its value isn't used and the reason
    // reads "unknown".
    post(Note::kOnFailure, BoxedInteger::create(3));
    // The other answer is used on purpose: either one reports and closes.
    answerLastAlert(kPlatformPositive);
    // The single entry belongs to the second screen, so the failure without a reason reported
    // nothing.
    EXPECT_EQ(raised(),
              std::vector<std::string>{"Locale Download Failed: Locale=fr Source=SettingsPage Reason=unknown"});
    EXPECT_EQ(second->getParent(), nullptr);
}

// One error notification: whether the network is up, what kind of object comes with it, and which
// alert should follow.
struct ErrorCase {
    const char* name;
    bool networkReachable;
    // The object's type tells the errors apart: a number means too little storage, and text names
    // the locale that could not be fetched.
    enum { kNone, kNumber, kText, kEmptyText } object;
    const char* alertTitle;  // "" when none is shown and the download fails at once
};
// GoogleTest finds this by its name and prints the case's name in messages instead of its raw
// bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }


class LocaleDownloadErrors : public LocaleDownloadScreen, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(LocaleDownloadErrors, AnErrorIsAnsweredByItsAlertOrFailsTheDownload) {
    const ErrorCase& c = GetParam();
    // Set before the error is posted, because the answer to a text error depends on it.
    setNetworkReachable(c.networkReachable);
    showScreen(false);
    // Stays null for kNone, which posts the error with no object.
    RefCounted* object = nullptr;
    if (c.object == ErrorCase::kNumber) object = BoxedInteger::create(7);
    if (c.object == ErrorCase::kText) object = BoxedString::create("fr");
    if (c.object == ErrorCase::kEmptyText) object = BoxedString::create("");
    post(Note::kOnError, object);
    if (std::string(c.alertTitle).empty()) {
        EXPECT_TRUE(alerts().empty());
        // With no alert to answer, the failure callback runs during the post itself.
        EXPECT_EQ(failures_, 1);
    } else {
        ASSERT_EQ(alerts().size(), 1u);
        EXPECT_EQ(alerts()[0].title, c.alertTitle);
        // While an alert is open the download has not failed yet; the user may still choose to try
        // again.
        EXPECT_EQ(failures_, 0);
    }
}

// A number raises its alert even when online, while text does so only when offline. Empty text
// fails at once even offline, just like no object. The lambda turns the names into test names, so
// they must be unique and contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Errors, LocaleDownloadErrors,
    ::testing::Values(ErrorCase{"NoObject", false, ErrorCase::kNone, ""},
                      ErrorCase{"StorageNumber", true, ErrorCase::kNumber, "Low Storage Space"},
                      ErrorCase{"LocaleOffline", false, ErrorCase::kText, "No Internet Connectivity"},
                      ErrorCase{"LocaleOnline", true, ErrorCase::kText, ""},
                      ErrorCase{"EmptyTextOffline", false, ErrorCase::kEmptyText, ""}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST_F(LocaleDownloadScreen, LowStorageAlwaysAsksForAHundredMegabytesAndCanBeRetriedOrCancelled) {
    showScreen(false);
    post(Note::kOnError, BoxedInteger::create(7));
    ASSERT_EQ(alerts().size(), 1u);
    // The posted number is 7, yet the text says 100 MB: the amount in the message does not come
    // from the notification.
    EXPECT_EQ(alerts()[0].message, "Require 100 MB of free space to proceed with the download of assets.");
    EXPECT_EQ(alerts()[0].captions, (std::vector<std::string>{"Try again", "Cancel", ""}));
    answerLastAlert(kPlatformNegative);  // "Try again"
    EXPECT_TRUE(logged("TessavonAssetManager| Try again"));
    EXPECT_EQ(failures_, 0);
    EXPECT_TRUE(raised().empty());

    // The same error can be raised again after a retry and gets a new alert.
    post(Note::kOnError, BoxedInteger::create(7));
    answerLastAlert(kPlatformPositive);  // "Cancel"
    EXPECT_TRUE(logged("TessavonAssetManager| Cancel"));
    // One entry after two alerts shows that "Try again" reported nothing and only "Cancel" did.
    EXPECT_EQ(raised(),
              std::vector<std::string>{"Locale Download Failed: Locale=fr Source=SettingsPage Reason=Storage"});
    EXPECT_EQ(failures_, 1);
}

TEST_F(LocaleDownloadScreen, WithoutNetworkTryAgainFetchesTheLocaleAgainAndCancelReportsIt) {
    setNetworkReachable(false);
    showScreen(false);
    // The error names "de" although the screen was made for "fr", to show which of the two is used
    // where.
    post(Note::kOnError, BoxedString::create("de"));
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].message, "Need Internet to download the assets.\nTry again once connected.");
    answerLastAlert(kPlatformNegative);
    // The retry fetches the locale named by the error, not the screen's own.
    EXPECT_EQ(downloads_, (std::vector<std::string>{"fr", "de"}));
    EXPECT_EQ(failures_, 0);

    post(Note::kOnError, BoxedString::create("de"));
    answerLastAlert(kPlatformPositive);
    // The report keeps the screen's own locale, "fr", even though the error named "de".
    EXPECT_EQ(raised(),
              std::vector<std::string>{"Locale Download Failed: Locale=fr Source=SettingsPage Reason=Network"});
    EXPECT_EQ(failures_, 1);
}

TEST_F(LocaleDownloadScreen, TheCloseButtonCancelsTheDownloadAfterItsAlert) {
    // Started at launch, because the close button exists only once the elements are drawn.
    LoadingLayer* layer = showScreen(true);
    auto* close = childOf<Button>(layer);
    ASSERT_NE(close, nullptr);
    tapAt(close->getPosition());
    EXPECT_TRUE(logged("AssetManagerLoadingSceneStrategy| onCloseButtonClicked"));
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].title, "Download Cancelled");
    // The tap alone cancels nothing; the failure callback waits for the alert's answer.
    EXPECT_EQ(failures_, 0);
    answerLastAlert(kPlatformNegative);
    // Two reports in order, the click and then the cancellation. The first names the flow, the
    // second the locale.
    EXPECT_EQ(raised(), (std::vector<std::string>{
                                  "Loading Screen Close Button Clicked: Flow=Locale Download Source=SettingsPage",
                                  "Locale Download Cancelled: Locale=fr Source=SettingsPage"}));
    EXPECT_EQ(events(), (std::vector<std::string>{"Locale Download/Loading Screen Close Button Clicked/SettingsPage",
                                                  "Locale Download/Locale Download Cancelled/SettingsPage"}));
    EXPECT_EQ(failures_, 1);
}

TEST_F(LocaleDownloadScreen, AnAlertAnsweredAfterTheScreenIsGoneStillReports) {
    showScreen(false);
    post(Note::kOnError, BoxedInteger::create(7));
    // The end comes while the alert is still open, and this test holds no reference to the layer.
    // The answer must therefore work without the screen.
    post(Note::kOnEnd);
    drain();
    answerLastAlert(kPlatformPositive);
    EXPECT_EQ(raised(),
              std::vector<std::string>{"Locale Download Failed: Locale=fr Source=SettingsPage Reason=Storage"});
}

}  // namespace
