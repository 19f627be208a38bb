/*
 * Takes the launch's download decision when the singleton is made and keeps it as a state the
 * other methods read. init weighs the first-launch key, the languages and the asset check. The
 * launch then asks whether a download is needed and, if so, for the loading scene, which switches
 * the language and fetches the assets. Either ending of that download goes through settle before
 * the launch screen is built, and so do downloadFinished and the destructor.
 */
#include "services/LocalizedAssetsDownloadStrategy.h"

#include <algorithm>

#include "app/AppDetails.h"
#include "app/AppStrategy.h"
#include "app/AppStrategyFactory.h"
#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/LocalizedAssetLoadingLayerStrategy.h"
#include "app/TessavonAssetManager.h"
#include "engine/BoxedString.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SettingsStore.h"
#include "screens/loading/LoadingLayer.h"

namespace {

LocalizedAssetsDownloadStrategy* instance = nullptr;

// Kept apart from the singleton and never deleted, so a check set before the first getInstance()
// is already in force when init decides, and it survives destroyInstance().
LocalizedAssetsDownloadStrategy::AssetCheck& assetCheck() {
    static LocalizedAssetsDownloadStrategy::AssetCheck* check = new LocalizedAssetsDownloadStrategy::AssetCheck();
    return *check;
}

SettingsStore* store() { return SettingsStore::getInstance(); }

void replaceWithLaunchScreen(const std::string& source) {
    Scene* next = AppStrategyFactory::sharedInstance()->getAppStrategy()->getLaunchScreen(BoxedString::create(source));
    // Without a launch screen the loading scene stays on display; only the log tells.
    if (next == nullptr) {
        CLSLOG("LocalizedAssetsDownloadStrategy| no launch screen after the download");
        return;
    }
    SceneDirector::getInstance()->replaceScene(next);
}

}  // namespace

LocalizedAssetsDownloadStrategy* LocalizedAssetsDownloadStrategy::getInstance() {
    if (instance == nullptr) {
        instance = new LocalizedAssetsDownloadStrategy();
        instance->init();
    }
    return instance;
}

LocalizedAssetsDownloadStrategy::~LocalizedAssetsDownloadStrategy() {
    // This also stores false under the first-launch key, so a singleton made afterwards weighs the
    // current language rather than the system one, unless the key is set again.
    settle();
    if (instance == this) instance = nullptr;
}

// The destructor clears the pointer, and deleting null does nothing, so repeated calls are
// harmless.
void LocalizedAssetsDownloadStrategy::destroyInstance() { delete instance; }

// A decision already taken stands; the new check counts from the next question on.
void LocalizedAssetsDownloadStrategy::setAssetCheck(AssetCheck check) { assetCheck() = std::move(check); }

void LocalizedAssetsDownloadStrategy::init() {
    supportedLocales_ = LocalizationSystem::getSupportedLocales();
    decisionState_ = kNothingToDownload;
    LocalizationSystem* localization = LocalizationSystem::sharedLocalSystem();
    // A missing key reads as true, so an install that has never stored it counts as a first
    // launch.
    if (store()->getBoolForKey(kFirstLaunchKey, true)) {
        const std::string system = AppDetails::getSystemLanguageCode();
        CLSLOG("LocalizedAssetsDownloadStrategy| System Locale (%s)", system.c_str());
        const bool supported = std::find(supportedLocales_.begin(), supportedLocales_.end(), system) != supportedLocales_.end();
        // The key is left true here, so a launch that ends before the download does will decide
        // the same way next time. In the other case it is cleared and the state stays 2, even if
        // the current language lacks assets; that is looked at from the next launch on.
        if (supported && !isAssetDownloadedForLocale(system)) {
            decisionState_ = kSystemLanguageMissing;
        } else {
            store()->setBoolForKey(kFirstLaunchKey, false);
        }
    } else if (!localization->isEnglishCurrentLanguage() &&
               !isAssetDownloadedForLocale(localization->getLanguage()->text())) {
        // With the key false, a current language "fr" and a check answering no, the state becomes
        // 1. English is passed over without asking the check.
        decisionState_ = kCurrentLanguageMissing;
    }
}

bool LocalizedAssetsDownloadStrategy::needToDownloadLocalizedAssetsOnAppLaunch() const {
    return decisionState_ == kSystemLanguageMissing || decisionState_ == kCurrentLanguageMissing;
}

bool LocalizedAssetsDownloadStrategy::isAssetDownloadedForLocale(const std::string& locale) {
    if (assetCheck()) return assetCheck()(locale);
    return TessavonAssetManager::getInstance()->isAssetDownloadedForLocale(locale);
}

std::string LocalizedAssetsDownloadStrategy::getLocaleCorrespondingToUser() {
    if (decisionState_ == kCurrentLanguageMissing) return LocalizationSystem::sharedLocalSystem()->getLanguage()->text();
    if (decisionState_ == kSystemLanguageMissing) {
        const std::string system = AppDetails::getSystemLanguageCode();
        // init chose this state for a supported language, but the system language is read afresh
        // here and may have changed since; an unsupported one falls through to "en".
        if (std::find(supportedLocales_.begin(), supportedLocales_.end(), system) != supportedLocales_.end()) {
            return system;
        }
    }
    return "en";
}

// The state ends the matter for this run, the stored key for later launches, so both have to
// change together.
void LocalizedAssetsDownloadStrategy::settle() {
    store()->setBoolForKey(kFirstLaunchKey, false);
    decisionState_ = kNothingToDownload;
}

void LocalizedAssetsDownloadStrategy::downloadFinished() { settle(); }

Scene* LocalizedAssetsDownloadStrategy::getDownloadLocalizedAssetsLoadingSceneForAppLaunch(const std::string& source) {
    const std::string locale = getLocaleCorrespondingToUser();
    // The locale depends on the state, so it is worked out before anything settles it.
    LocalizationSystem::sharedLocalSystem()->setLanguage(locale);
    Scene* scene = Scene::create();
    LoadingLayer* layer = LoadingLayer::create(LocalizedAssetLoadingLayerStrategy::create(locale, source, true));
    if (layer == nullptr) {
        CLSLOG("LocalizedAssetsDownloadStrategy| no loading layer for %s", locale.c_str());
        return scene;
    }
    // Both endings settle the decision first, so the launch screen is the home.
    layer->setupCallbacks(
        [source](RefCounted*) {
            // The callback runs after this method has returned, hence the copied source and the
            // lookup through getInstance() instead of a captured this.
            getInstance()->settle();
            replaceWithLaunchScreen(source);
        },
        [source](RefCounted*) {
            getInstance()->settle();
            // The language was switched before the download began, so a failure has to reset it
            // before the launch screen is built.
            LocalizationSystem::sharedLocalSystem()->resetLocalization();
            replaceWithLaunchScreen(source);
        });
    scene->addChild(layer);
    return scene;
}

// Leaves the language and the decision alone; that is up to the caller's callbacks. When no layer
// can be made the answer is null and neither callback runs.
SceneNode* LocalizedAssetsDownloadStrategy::buildLoadingLayerForDownloadingLocalizedAssets(
    const std::string& locale, const std::string& source, LoadingCallback onSuccess, LoadingCallback onFailure) {
    LoadingLayer* layer = LoadingLayer::create(LocalizedAssetLoadingLayerStrategy::create(locale, source, false));
    if (layer != nullptr) layer->setupCallbacks(std::move(onSuccess), std::move(onFailure));
    return layer;
}
