// The language choice: flags in rows of six, the chosen one lit; a touch
// switches the language, or first downloads its assets behind a loading
// layer and goes back to the old language when that fails.
#include <set>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "app/LoadingLayerNotifications.h"
#include "app/LocalizationSystem.h"
#include "app/LocalizedAssetLoadingLayerStrategy.h"
#include "engine/Button.h"
#include "engine/TextLabel.h"
#include "screens/language/LanguageChangeLayer.h"
#include "screens/loading/LoadingLayer.h"

namespace {

// Holds the set of codes without assets and the list of requested downloads. The lambdas installed
// by useDownloads work on both through this, so they must not be called once the test object is
// gone.
class LanguageChoice : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // Two of these codes are offered by default, en-US and en in that order; the other five
        // serve the test that fills a second row.
        for (const char* code : {"en-US", "en", "de", "es", "fr", "it", "ko"}) frame(std::string(code) + ".png", SizeF(120.0f, 80.0f));
    }

    // The extra codes go into the layer's own list after create() but before the layer enters a
    // scene. Flags built any earlier would lack them.
    LanguageChangeLayer* openLanguages(const std::vector<std::string>& extraCodes = {}) {
        LanguageChangeLayer* layer = LanguageChangeLayer::create();
        for (const std::string& code : extraCodes) layer->getLanguages()->append(BoxedString::create(code));
        sceneWith(layer);
        return layer;
    }

    // Gives null both without a flag container and for an index past the last flag; looks() counts
    // on the latter to end its loop.
    static Button* flag(LanguageChangeLayer* layer, int index) {
        SceneNode* flags = layer->getChildByTag(LanguageChangeLayer::kContainerTag);
        return flags ? flags->getChildByTagAs<Button>(LanguageChangeLayer::kFirstFlagTag + index) : nullptr;
    }
    // "lit" or "dim" per flag, in order.
    static std::vector<std::string> looks(LanguageChangeLayer* layer) {
        std::vector<std::string> out;
        for (int i = 0; flag(layer, i) != nullptr; ++i) {
            Button* f = flag(layer, i);
            const bool lit = f->getOpacity() == 255 && f->isHighlighted();
            // 102 is 0.4 of 255. A flag whose opacity and highlight disagree falls through to
            // "mixed", so a half-finished update fails the comparison.
            const bool dim = f->getOpacity() == 102 && !f->isHighlighted();
            out.push_back(lit ? "lit" : dim ? "dim" : "mixed");
        }
        return out;
    }
    static std::string chosenLine(LanguageChangeLayer* layer) {
        auto* label = layer->getChildByTagAs<TextLabel>(LanguageChangeLayer::kLanguageLabelTag);
        return label ? label->getString() : "<none>";
    }
    static std::string language() { return LocalizationGetLanguage()->text(); }

    // A download decision and screen: the codes in `missing_` lack their
    // assets until their download succeeds.
    void useDownloads() {
        // The set is read at the time of the question, so a test may insert codes after this call,
        // and a finished download changes the answer.
        ScreenNeighbours::setLocaleAssetsCheck([this](const std::string& code) { return missing_.count(code) == 0; });
        ScreenNeighbours::setLocaleDownloadLayerBuilder(
            [this](const std::string& code, const std::string& source, ScreenNeighbours::LoadingCallback onSuccess,
                   ScreenNeighbours::LoadingCallback onFailure) {
                downloadsAsked_.push_back(code + " from " + source);
                LoadingLayer* layer = LoadingLayer::create(LocalizedAssetLoadingLayerStrategy::create(code, source, false));
                // Success is wrapped: the code leaves the missing set before the screen's own
                // callback runs, so an asset check made from there finds it present. Failure is
                // passed on as it came and leaves the code missing.
                layer->setupCallbacks(
                    [this, code, onSuccess](RefCounted* object) {
                        missing_.erase(code);
                        onSuccess(object);
                    },
                    onFailure);
                return layer;
            });
    }

    std::set<std::string> missing_;
    std::vector<std::string> downloadsAsked_;
};

TEST_F(LanguageChoice, TheFlagsShowTheChosenLanguageLit) {
    LanguageChangeLayer* layer = openLanguages();
    EXPECT_EQ(screenViews(), std::vector<std::string>{"LanguageChange"});
    const float w = W(), h = H();
    ASSERT_NE(flag(layer, 0), nullptr);
    EXPECT_EQ(flag(layer, 0)->getName(), "en-US");
    // Columns are W/7 apart, which leaves room for six and a margin on both sides. With W = 700
    // the first two flags stand at x = 100 and 200, one row height of H/7 below 0.8 H.
    EXPECT_EQ(flag(layer, 0)->getPosition(), PointF(w / 7.0f, 0.8f * h - h / 7.0f));
    EXPECT_EQ(flag(layer, 1)->getName(), "en");
    EXPECT_EQ(flag(layer, 1)->getPosition(), PointF(2.0f * w / 7.0f, 0.8f * h - h / 7.0f));
    // The height on screen is content height times scale: with H = 640 the 80 high picture is
    // scaled by 0.5 to 40.
    EXPECT_FLOAT_EQ(flag(layer, 0)->getContentSize().height * flag(layer, 0)->getScaleY(), h / 16.0f);
    EXPECT_EQ(looks(layer), (std::vector<std::string>{"dim", "lit"}));
    EXPECT_EQ(chosenLine(layer), "Chosen Language: English");
    EXPECT_EQ(layer->getChildByTag(LanguageChangeLayer::kLanguageLabelTag)->getPosition(),
              PointF(w / 2.0f, 0.9f * h));
}

TEST_F(LanguageChoice, ASeventhLanguageStartsASecondRow) {
    LanguageChangeLayer* layer = openLanguages({"de", "es", "fr", "it", "ko"});
    const float w = W(), h = H();
    // Places are summed flag by flag: equal to within rounding.
    EXPECT_NEAR(flag(layer, 5)->getPositionX(), 6.0f * w / 7.0f, 0.01f);
    EXPECT_NEAR(flag(layer, 5)->getPositionY(), 0.8f * h - h / 7.0f, 0.01f);
    // Index 6 wraps: back to the first column, and H/7 lower than the row before.
    EXPECT_NEAR(flag(layer, 6)->getPositionX(), w / 7.0f, 0.01f);
    EXPECT_NEAR(flag(layer, 6)->getPositionY(), 0.8f * h - 2.0f * h / 7.0f, 0.01f);
}

TEST_F(LanguageChoice, TouchingAFlagSwitchesTheLanguageAndTellsTheScreens) {
    LanguageChangeLayer* layer = openLanguages();
    // The flag's position serves as a screen point without conversion, which relies on the
    // container adding no offset of its own.
    tapAt(flag(layer, 0)->getPosition());
    EXPECT_EQ(language(), "en-US");
    EXPECT_EQ(looks(layer), (std::vector<std::string>{"lit", "dim"}));
    EXPECT_EQ(chosenLine(layer), "Chosen Language: English (US)");
    EXPECT_EQ(raised(), std::vector<std::string>{"Locale Flag Clicked: Locale=en-US status=Latest"});
    EXPECT_EQ(posted("LanguageChange").size(), 1u);
    EXPECT_EQ(events(), std::vector<std::string>{"LanguageChange/Change Language/en-US"});
    EXPECT_TRUE(flag(layer, 1)->isTouchEnabled());  // the screen takes touches again

    // The chosen language again: the same switch once more.
    tapAt(flag(layer, 0)->getPosition());
    EXPECT_EQ(posted("LanguageChange").size(), 2u);
    EXPECT_EQ(events().size(), 2u);
    EXPECT_EQ(bleeps(), 2);
}

TEST_F(LanguageChoice, AMissingLocaleIsDownloadedFirstAndChosenOnSuccess) {
    useDownloads();
    // The old language has to differ from the touched one, or neither the switch nor a return to
    // it would show.
    LocalizationSystem::sharedLocalSystem()->setLanguage("en-US");
    missing_.insert("en");
    LanguageChangeLayer* layer = openLanguages();
    tapAt(flag(layer, 1)->getPosition());
    EXPECT_EQ(raised(), std::vector<std::string>{"Locale Flag Clicked: Locale=en status=Missing"});
    EXPECT_EQ(downloadsAsked_, std::vector<std::string>{"en from SettingsPage"});
    auto* download = layer->getChildByTagAs<LoadingLayer>(LanguageChangeLayer::kDownloadLayerTag);
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(language(), "en");  // already switched while the download runs
    EXPECT_FALSE(flag(layer, 0)->isTouchEnabled());
    // The screens are told after success and not at the switch, so they do not react to a language
    // whose assets are still absent.
    EXPECT_TRUE(posted("LanguageChange").empty());
    // Called directly because the flags take no touches now: this reaches the guard inside the
    // handler itself, and the count of raised lines stays at one.
    layer->onFlagClicked(flag(layer, 0));  // another flag while it runs: ignored
    EXPECT_EQ(raised().size(), 1u);

    // The notification drives the loading layer, whose wrapped callback erases the code and then
    // calls the screen back. That alone must remove the layer, announce the language and turn
    // touches on again.
    NotificationHub::getInstance()->post(LoadingLayerNotifications::kOnSuccess);
    EXPECT_EQ(layer->getChildByTag(LanguageChangeLayer::kDownloadLayerTag), nullptr);
    EXPECT_EQ(language(), "en");
    EXPECT_EQ(looks(layer), (std::vector<std::string>{"dim", "lit"}));
    EXPECT_EQ(posted("LanguageChange").size(), 1u);
    EXPECT_TRUE(flag(layer, 0)->isTouchEnabled());
}

TEST_F(LanguageChoice, AFailedDownloadGoesBackToTheOldLanguage) {
    useDownloads();
    LocalizationSystem::sharedLocalSystem()->setLanguage("en-US");
    missing_.insert("en");
    LanguageChangeLayer* layer = openLanguages();
    tapAt(flag(layer, 1)->getPosition());
    // Failure is followed by the end notification, and the checks below hold after both. The
    // language was switched to en when the download began, so en-US here proves a real return.
    NotificationHub::getInstance()->post(LoadingLayerNotifications::kOnFailure);
    NotificationHub::getInstance()->post(LoadingLayerNotifications::kOnEnd);
    EXPECT_EQ(language(), "en-US");
    EXPECT_EQ(looks(layer), (std::vector<std::string>{"lit", "dim"}));
    EXPECT_EQ(chosenLine(layer), "Chosen Language: English (US)");
    // Neither the switch nor the return is announced: for the other screens nothing has changed.
    EXPECT_TRUE(posted("LanguageChange").empty());
    EXPECT_TRUE(flag(layer, 1)->isTouchEnabled());
    EXPECT_EQ(layer->getChildByTag(LanguageChangeLayer::kDownloadLayerTag), nullptr);
}

TEST_F(LanguageChoice, WithoutADownloadScreenTheOldLanguageStays) {
    // No code has its assets, yet no download screen builder is set here. The touch must then end
    // with a log line, the old language and flags that still take touches, not with a screen
    // locked for a download that cannot start.
    ScreenNeighbours::setLocaleAssetsCheck([](const std::string&) { return false; });
    LocalizationSystem::sharedLocalSystem()->setLanguage("en-US");
    LanguageChangeLayer* layer = openLanguages();
    tapAt(flag(layer, 1)->getPosition());
    EXPECT_TRUE(logged("No locale download screen is installed"));
    EXPECT_EQ(language(), "en-US");
    EXPECT_TRUE(flag(layer, 1)->isTouchEnabled());
}

}  // namespace
