// Whether a launch passes through the download of a language's assets, the
// download scene at launch with its two endings, the language choice's
// download layer, and a whole launch on a French device whose French assets
// are missing.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "screens/ScreensFixture.h"
#include "app/AppStrategy.h"
#include "app/AppStrategyFactory.h"
#include "app/GameApplication.h"
#include "app/LoadingLayerNotifications.h"
#include "engine/PlatformHarness.h"
#include "screens/home/HomeQZ2Story.h"
#include "screens/loading/LoadingLayer.h"
#include "services/LocalizedAssetsDownloadStrategy.h"
#include "services/OutreachAnswers.h"

namespace {

using Decision = LocalizedAssetsDownloadStrategy;

const char* const kAssetManager = "com/tessavon/nativeinfo/TessavonAssetManager";

LoadingLayer* loadingLayerOf(Scene* scene) {
    if (scene == nullptr) return nullptr;
    for (SceneNode* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<LoadingLayer*>(child)) return layer;
    }
    return nullptr;
}

class LocaleDownloadDecision : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Decision::destroyInstance();
        JavaBridgeDesktop::instance().registerStaticMethod(kAssetManager, "downloadAssetsForLocale",
                                                           "(Ljava/lang/String;)V", [this](const JavaCall& call) {
                                                               downloads_.push_back(call.arguments.at(0).text);
                                                               return JavaValue::none();
                                                           });
    }
    void TearDown() override {
        Decision::destroyInstance();
        Decision::setAssetCheck(nullptr);
        ScreensFixture::TearDown();
    }

    void systemLanguage(const std::string& code) {
        DesktopJavaSideConfig config = DesktopJavaSide::instance().config();
        config.languageCode = code;
        DesktopJavaSide::instance().setConfig(config);
    }
    void missing(std::set<std::string> locales) {
        Decision::setAssetCheck([locales](const std::string& locale) { return locales.count(locale) == 0; });
    }
    static bool firstLaunchKey() { return SettingsStore::getInstance()->getBoolForKey(Decision::kFirstLaunchKey, true); }
    static std::string language() { return LocalizationSystem::sharedLocalSystem()->getLanguage()->text(); }

    std::vector<std::string> downloads_;
};

TEST_F(LocaleDownloadDecision, TheStatesOfTheDecision) {
    struct Case {
        const char* name;
        bool firstLaunchAfterUpgrade;
        std::string system;
        std::string current;  // "" leaves the default
        std::set<std::string> missingLocales;
        int state;
        bool keyAfterwards;
        std::string localeToFetch;
    };
    const std::vector<Case> cases = {
        {"SystemLanguageMissing", true, "fr", "", {"fr"}, Decision::kSystemLanguageMissing, true, "fr"},
        {"SystemLanguageMissingRegionVariant", true, "pt-BR", "", {"pt-BR"}, Decision::kSystemLanguageMissing, true,
         "pt-BR"},
        {"SystemLanguagePresent", true, "fr", "", {"de"}, Decision::kNothingToDownload, false, "en"},
        {"SystemLanguageNotSupported", true, "nl", "", {"nl"}, Decision::kNothingToDownload, false, "en"},
        {"SystemLanguageOtherCase", true, "FR", "", {"FR", "fr"}, Decision::kNothingToDownload, false, "en"},
        {"SystemLanguageEnglish", true, "en", "", {"en"}, Decision::kNothingToDownload, false, "en"},
        {"CurrentLanguageMissing", false, "en", "de", {"de"}, Decision::kCurrentLanguageMissing, false, "de"},
        {"CurrentLanguagePresent", false, "en", "de", {"fr"}, Decision::kNothingToDownload, false, "en"},
        {"CurrentLanguageEnglishUS", false, "en", "en-US", {"en-US"}, Decision::kNothingToDownload, false, "en"},
        {"NoCurrentLanguage", false, "fr", "", {"fr", "en"}, Decision::kNothingToDownload, false, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decision::destroyInstance();
        SettingsStore::getInstance()->clear();
        LocalizationSystem::destroyInstance();
        if (!c.firstLaunchAfterUpgrade) SettingsStore::getInstance()->setBoolForKey(Decision::kFirstLaunchKey, false);
        if (!c.current.empty()) LocalizationSystem::sharedLocalSystem()->setLanguage(c.current);
        systemLanguage(c.system);
        missing(c.missingLocales);
        Decision* decision = Decision::getInstance();
        EXPECT_EQ(decision->getDecisionState(), c.state);
        EXPECT_EQ(decision->needToDownloadLocalizedAssetsOnAppLaunch(), c.state != Decision::kNothingToDownload);
        EXPECT_EQ(firstLaunchKey(), c.keyAfterwards);
        EXPECT_EQ(decision->getLocaleCorrespondingToUser(), c.localeToFetch);
        EXPECT_EQ(decision->getSupportedLocales(), LocalizationSystem::getSupportedLocales());
    }
}

TEST_F(LocaleDownloadDecision, OnThisMachineEveryLocaleIsPresent) {
    Decision::setAssetCheck(nullptr);
    systemLanguage("fr");
    Decision* decision = Decision::getInstance();
    EXPECT_EQ(decision->getDecisionState(), Decision::kNothingToDownload);
    EXPECT_FALSE(firstLaunchKey()) << "the first launch's question is settled";
    EXPECT_TRUE(logged("LocalizedAssetsDownloadStrategy| System Locale (fr)"));
    OutreachAnswers::install();
    Scene* launch = AppStrategyFactory::sharedInstance()->getAppStrategy()->getLaunchScreen(BoxedString::create("Launch"));
    ASSERT_NE(launch, nullptr);
    EXPECT_NE(launch->getChildByNameAs<HomeQZ2Story>("Home"), nullptr);
    EXPECT_TRUE(downloads_.empty());
}

TEST_F(LocaleDownloadDecision, AFinishedDownloadSettlesTheDecision) {
    systemLanguage("fr");
    missing({"fr"});
    Decision* decision = Decision::getInstance();
    ASSERT_EQ(decision->getDecisionState(), Decision::kSystemLanguageMissing);
    decision->downloadFinished();
    EXPECT_EQ(decision->getDecisionState(), Decision::kNothingToDownload);
    EXPECT_FALSE(firstLaunchKey());
    EXPECT_FALSE(decision->needToDownloadLocalizedAssetsOnAppLaunch());
}

TEST_F(LocaleDownloadDecision, TheLaunchSceneFetchesTheLocaleAndEitherEndingOpensTheHome) {
    struct Case {
        const char* name;
        std::string ending;
        std::string languageAfterwards;
    };
    const std::vector<Case> cases = {
        {"Success", LoadingLayerNotifications::kOnSuccess, "fr"},
        {"Failure", LoadingLayerNotifications::kOnFailure, "en"},
    };
    OutreachAnswers::install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decision::destroyInstance();
        SettingsStore::getInstance()->clear();
        director()->reset();
        downloads_.clear();
        systemLanguage("fr");
        missing({"fr"});
        Scene* launch =
            AppStrategyFactory::sharedInstance()->getAppStrategy()->getLaunchScreen(BoxedString::create("Launch"));
        EXPECT_EQ(language(), "fr") << "the texts switch before the download";
        runScene(launch);
        ASSERT_NE(loadingLayerOf(launch), nullptr);
        EXPECT_EQ(downloads_, std::vector<std::string>{"fr"});
        EXPECT_FALSE(posted(LoadingLayerNotifications::kOnStart).empty()) << "at launch the screen shows at once";

        NotificationHub::getInstance()->post(c.ending);
        tick(2);
        // The home at the bottom (it may push the learner choice over itself).
        Scene* home = director()->getSceneAt(0);
        ASSERT_NE(home, launch);
        EXPECT_NE(home->getChildByNameAs<HomeQZ2Story>("Home"), nullptr);
        EXPECT_EQ(language(), c.languageAfterwards);
        EXPECT_FALSE(firstLaunchKey());
        EXPECT_EQ(Decision::getInstance()->getDecisionState(), Decision::kNothingToDownload);
    }
}

TEST_F(LocaleDownloadDecision, TheLanguageChoiceGetsTheCheckAndTheDownloadLayer) {
    missing({"de"});
    OutreachAnswers::install();
    EXPECT_FALSE(ScreenNeighbours::isAssetDownloadedForLocale("de"));
    EXPECT_TRUE(ScreenNeighbours::isAssetDownloadedForLocale("fr"));
    int successes = 0;
    int failures = 0;
    SceneNode* layer = ScreenNeighbours::buildLoadingLayerForDownloadingLocalizedAssets(
        "de", "SettingsPage", [&successes](RefCounted*) { ++successes; }, [&failures](RefCounted*) { ++failures; });
    ASSERT_NE(dynamic_cast<LoadingLayer*>(layer), nullptr);
    EXPECT_EQ(layer->getParent(), nullptr) << "added nowhere";
    sceneWith(layer);
    EXPECT_EQ(downloads_, std::vector<std::string>{"de"});
    EXPECT_TRUE(posted(LoadingLayerNotifications::kOnStart).empty()) << "after a language choice it waits";
    NotificationHub::getInstance()->post(LoadingLayerNotifications::kOnSuccess);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
}

// A whole launch on a device whose system language is French.
class FrenchLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        EngineFixture::resetEngine();
        Decision::destroyInstance();
        Decision::setAssetCheck([](const std::string& locale) { return locale != "fr"; });
        PlatformHarness::Config config;
        config.assetRoot = Q2_ASSETS_DIR;
        PlatformHarness::setJavaSideInstaller([this](const PlatformHarness::Config& c) {
            DesktopJavaSideConfig java;
            java.packageName = c.packageId;
            java.languageCode = "fr";
            java.echoLogToStandardOutput = false;
            DesktopJavaSide::instance().install(java);
            JavaBridgeDesktop::instance().registerStaticMethod(kAssetManager, "downloadAssetsForLocale",
                                                               "(Ljava/lang/String;)V", [this](const JavaCall& call) {
                                                                   downloads_.push_back(call.arguments.at(0).text);
                                                                   return JavaValue::none();
                                                               });
        });
        SceneDirector::getInstance()->setOpenGLView(nullptr);
        harness_ = std::make_unique<PlatformHarness>(config);
        app_ = std::make_unique<GameApplication>();
        ASSERT_TRUE(harness_->start(*app_));
    }
    void TearDown() override {
        Decision::destroyInstance();
        Decision::setAssetCheck(nullptr);
        ScreenNeighbours::reset();
        SQLDataStore::closeForTesting();
        SettingsStore::getInstance()->close();
        SpriteFrameCache::getInstance()->reset();
        ServerSettings::destroyInstance();
        LocalizationSystem::destroyInstance();
        app_.reset();
        harness_.reset();
        PlatformHarness::setJavaSideInstaller(nullptr);
        LayerBaseNeighbours::reset();
        FileAccess::getInstance()->reset();
        EngineFixture::resetEngine();
    }

    std::unique_ptr<PlatformHarness> harness_;
    std::unique_ptr<GameApplication> app_;
    std::vector<std::string> downloads_;
};

TEST_F(FrenchLaunch, OpensTheDownloadSceneForFrenchAndAFailureGoesHomeInEnglish) {
    harness_->tick();
    Scene* first = SceneDirector::getInstance()->getRunningScene();
    ASSERT_NE(loadingLayerOf(first), nullptr) << "the launch passes through the download";
    EXPECT_EQ(first->getChildByName("Home"), nullptr);
    EXPECT_EQ(downloads_, std::vector<std::string>{"fr"});
    EXPECT_EQ(LocalizationSystem::sharedLocalSystem()->getLanguage()->text(), "fr");

    NotificationHub::getInstance()->post(LoadingLayerNotifications::kOnFailure);
    harness_->tickFrames(2);
    // The home replaces the download; on the empty store it makes the first
    // learner and shows that learner's review of grade and skills over itself.
    SceneDirector* director = SceneDirector::getInstance();
    Scene* next = director->getSceneAt(0);
    ASSERT_NE(next, first);
    EXPECT_NE(next->getChildByName("Home"), nullptr);
    EXPECT_NE(director->getRunningScene()->getChildByName("SkillFilterScene"), nullptr);
    EXPECT_EQ(LocalizationSystem::sharedLocalSystem()->getLanguage()->text(), "en");
    EXPECT_FALSE(SettingsStore::getInstance()->getBoolForKey(Decision::kFirstLaunchKey, true))
        << "the next launch does not try again";
}

}  // namespace
