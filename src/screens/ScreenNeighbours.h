#pragma once
#include <functional>
#include <string>

class RefCounted;
class Scene;
class SceneNode;
class SkeletonCharacter;

// What the navigation screens ask of subsystems built after them: the
// learner's skill filter after a login, the decision and the screen of a
// locale's asset download, and the hero that walks on the loading screen.
// Each of those subsystems installs its answer when it starts; a step whose
// answer is missing is logged and left out. Engine thread only.
class ScreenNeighbours {
public:
    using LoadingCallback = std::function<void(RefCounted* object)>;

    // A new scene with the logged-in learner's skill filter, or null.
    using SkillFilterSceneBuilder = std::function<Scene*(bool isNewStudent)>;
    // Whether a locale's assets are on the device.
    using LocaleAssetsCheck = std::function<bool(const std::string& locale)>;
    // A new loading layer that downloads a locale's assets and calls one of
    // the callbacks when the download ends, not yet added; or null.
    using LocaleDownloadLayerBuilder = std::function<SceneNode*(
        const std::string& locale, const std::string& source, LoadingCallback onSuccess, LoadingCallback onFailure)>;
    // A new hero ready to walk in place `height` points high, facing
    // sideways; its root node is what the caller adds. Or null.
    using LoadingHeroBuilder = std::function<SkeletonCharacter*(float height)>;
    // Stops the hero's sideways walk before it leaves.
    using LoadingHeroStopper = std::function<void(SkeletonCharacter* hero)>;

    static void setSkillFilterSceneBuilder(SkillFilterSceneBuilder builder);
    static void setLocaleAssetsCheck(LocaleAssetsCheck check);
    static void setLocaleDownloadLayerBuilder(LocaleDownloadLayerBuilder builder);
    static void setLoadingHero(LoadingHeroBuilder builder, LoadingHeroStopper stopper);

    static Scene* buildSkillFilterScene(bool isNewStudent);
    // Without a check, a locale counts as present: every locale ships with the app here.
    static bool isAssetDownloadedForLocale(const std::string& locale);
    static SceneNode* buildLoadingLayerForDownloadingLocalizedAssets(const std::string& locale,
                                                                     const std::string& source,
                                                                     LoadingCallback onSuccess,
                                                                     LoadingCallback onFailure);
    static SkeletonCharacter* buildLoadingHero(float height);
    static void stopLoadingHero(SkeletonCharacter* hero);

    // Test hook: every answer uninstalled.
    static void reset();
};
