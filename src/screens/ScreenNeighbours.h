#pragma once
#include <functional>
#include <string>

class RefCounted;
class Scene;
class SceneNode;
class SkeletonCharacter;
class SkillFilterDoneDelegate;

// What the navigation screens ask of the subsystems around them: the story
// controller's next scene, level start and next level; the learner's skill
// filter after a login and the parents' area; the decision and the screen of
// a locale's asset download, the rating prompt, the homes' animated
// background and the first-run intro overlay; and the hero that walks on the
// loading screen. Each of those subsystems installs its answer when it
// starts; a step whose answer is missing is logged and left out (a missing
// intro overlay counts as ended at once). Engine thread only.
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

    // The story controller: the learner's next scene wrapped with the planets
    // map, the next scene (wrapped or not), the start of a level by name and
    // the move on from a result (the current level again or the next scene).
    using WrappedNextSceneBuilder = std::function<Scene*()>;
    using NextSceneBuilder = std::function<Scene*(bool wrapped)>;
    using LevelStarter = std::function<void(const std::string& levelName, bool popScene)>;
    using NextLevelStarter = std::function<void()>;
    // A new scene with the parents' area, or null.
    using ParentsSceneBuilder = std::function<Scene*()>;
    // A new scene with the logged-in learner's review of grade and skills
    // after the first run; done is told to the delegate (which may be null).
    using LoginSkillFilterSceneBuilder = std::function<Scene*(SkillFilterDoneDelegate* delegate)>;
    // The scene that fetches the current locale's assets at launch before the
    // home, or null when nothing needs fetching.
    using LaunchDownloadSceneBuilder = std::function<Scene*(const std::string& source)>;
    using RatingPrompt = std::function<void(const std::string& pageName)>;
    // The animated background node of the homes, or null.
    using HomeBackgroundBuilder = std::function<SceneNode*()>;
    // The first-run intro overlay; it tells its parent `onIntroLayerExit` when it ends.
    using IntroLayerBuilder = std::function<SceneNode*()>;

    static void setStory(WrappedNextSceneBuilder wrapped, NextSceneBuilder next, LevelStarter starter,
                         NextLevelStarter nextLevel);
    static void setParentsSceneBuilder(ParentsSceneBuilder builder);
    static void setLoginSkillFilterSceneBuilder(LoginSkillFilterSceneBuilder builder);
    static void setLaunchDownloadSceneBuilder(LaunchDownloadSceneBuilder builder);
    static void setRatingPrompt(RatingPrompt prompt);
    static void setHomeBackgroundBuilder(HomeBackgroundBuilder builder);
    static void setIntroLayerBuilder(IntroLayerBuilder builder);
    static void setSkillFilterSceneBuilder(SkillFilterSceneBuilder builder);
    static void setLocaleAssetsCheck(LocaleAssetsCheck check);
    static void setLocaleDownloadLayerBuilder(LocaleDownloadLayerBuilder builder);
    static void setLoadingHero(LoadingHeroBuilder builder, LoadingHeroStopper stopper);

    static Scene* nextSceneWrappedWithPlanetsLayer();
    static Scene* nextScene(bool wrapped);
    static void onStartLevelWithPopScene(const std::string& levelName, bool popScene);
    static void onStartNextLevel();
    static Scene* buildParentsScene();
    static Scene* buildLoginSkillFilterScene(SkillFilterDoneDelegate* delegate);
    static Scene* buildLaunchDownloadScene(const std::string& source);
    static void askForInAppRatingIfPossible(const std::string& pageName);
    static SceneNode* buildHomeBackground();
    static SceneNode* buildIntroLayer();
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
