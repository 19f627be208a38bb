#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/RefCounted.h"

class Scene;
class SceneNode;

// Decides once, at its first use during the launch, whether the launch must
// pass through a download of a language's assets, and builds the screens of
// such a download: the launch's loading scene (in place of the home) and the
// loading layer of the language choice.
//
// States: 0 the first launch after an upgrade owes the system language's
// assets; 1 the current language (not English) lacks its assets; 2 nothing
// to fetch (also once any download has ended). The settings key stays true
// only while a first-launch download is owed. Engine thread only.
class LocalizedAssetsDownloadStrategy {
public:
    static constexpr const char* kFirstLaunchKey = "IsFirstLaunchForLocalisationAfterUpgradingApp";
    static constexpr int kSystemLanguageMissing = 0;
    static constexpr int kCurrentLanguageMissing = 1;
    static constexpr int kNothingToDownload = 2;

    using LoadingCallback = std::function<void(RefCounted* object)>;
    using AssetCheck = std::function<bool(const std::string& locale)>;

    // Made, and the decision taken, on first use.
    static LocalizedAssetsDownloadStrategy* getInstance();
    ~LocalizedAssetsDownloadStrategy();

    void init();
    bool needToDownloadLocalizedAssetsOnAppLaunch() const;
    bool isAssetDownloadedForLocale(const std::string& locale);
    std::string getLocaleCorrespondingToUser();
    void downloadFinished();
    // Switches to the locale to fetch and answers a scene whose loading layer
    // fetches it, then replaces itself with the launch screen for the source.
    Scene* getDownloadLocalizedAssetsLoadingSceneForAppLaunch(const std::string& source);
    // A new loading layer fetching the locale, added nowhere.
    SceneNode* buildLoadingLayerForDownloadingLocalizedAssets(const std::string& locale, const std::string& source,
                                                              LoadingCallback onSuccess, LoadingCallback onFailure);

    int getDecisionState() const { return decisionState_; }
    const std::vector<std::string>& getSupportedLocales() const { return supportedLocales_; }

    // Test hooks: a check in place of the asset manager's (null puts it
    // back), and the end of the singleton (the next use decides again).
    static void setAssetCheck(AssetCheck check);
    static void destroyInstance();

private:
    LocalizedAssetsDownloadStrategy() = default;
    // After a launch download, either way.
    void settle();

    std::vector<std::string> supportedLocales_;
    int decisionState_ = kNothingToDownload;
};
