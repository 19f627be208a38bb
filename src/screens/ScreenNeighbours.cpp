/*
 * Keeps one process-wide set of callbacks and passes calls on to them, so that screens can ask for
 * scenes, nodes and actions without knowing the classes that supply them. A setter moves a
 * callback into the shared Answers object, replacing the one before, and the matching call looks
 * it up afresh each time. Calls that return a pointer go through builtBy, which logs a line and
 * yields null when the callback is empty; the others test for it themselves and pick their own
 * fallback. Nothing here locks, so setters and calls have to stay on one thread.
 */
#include "screens/ScreenNeighbours.h"

#include <utility>

#include "app/CLSLOG.h"

namespace {

// One slot per question. A default-constructed std::function is empty, and empty is what "not
// installed" means throughout, so a fresh Answers has nothing installed.
struct Answers {
    ScreenNeighbours::WrappedNextSceneBuilder wrappedNextScene;
    ScreenNeighbours::NextSceneBuilder nextScene;
    ScreenNeighbours::LevelStarter levelStarter;
    ScreenNeighbours::NextLevelStarter nextLevel;
    ScreenNeighbours::ParentsSceneBuilder parents;
    ScreenNeighbours::LoginSkillFilterSceneBuilder loginSkillFilter;
    ScreenNeighbours::LaunchDownloadSceneBuilder launchDownload;
    ScreenNeighbours::RatingPrompt rating;
    ScreenNeighbours::HomeBackgroundBuilder homeBackground;
    ScreenNeighbours::IntroLayerBuilder intro;
    ScreenNeighbours::SkillFilterSceneBuilder skillFilter;
    ScreenNeighbours::LocaleAssetsCheck assetsCheck;
    ScreenNeighbours::LocaleDownloadLayerBuilder downloadLayer;
    ScreenNeighbours::LoadingHeroBuilder hero;
    ScreenNeighbours::LoadingHeroStopper heroStopper;
};

// Created on the first call, so a setter may run at any point of the start-up. It returns a
// reference to the one object, which lets setters and reset change it in place.
Answers& answers() {
    static Answers* installed = new Answers();  // outlives every static user
    return *installed;
}

// The installed answer's scene or node; null, with the line, when none is installed.
template <class Answer, class... Args>
auto builtBy(const Answer& answer, const char* missing, Args&&... args)
    -> decltype(answer(std::forward<Args>(args)...)) {
    // Calling an empty std::function throws std::bad_function_call, so the test has to come first.
    if (!answer) {
        CLSLOG("%s", missing);
        // The null converts to the answer's own pointer type through the trailing return type,
        // which is why only answers that return pointers can use this helper.
        return nullptr;
    }
    // An installed answer may itself return null; that passes through without a log line, so a
    // caller must check the result in either case.
    return answer(std::forward<Args>(args)...);
}

}  // namespace

// Replaces all four story callbacks in one call, so they cannot come from two different
// controllers. An empty function passed here uninstalls that slot.
void ScreenNeighbours::setStory(WrappedNextSceneBuilder wrapped, NextSceneBuilder next, LevelStarter starter,
                                NextLevelStarter nextLevel) {
    answers().wrappedNextScene = std::move(wrapped);
    answers().nextScene = std::move(next);
    answers().levelStarter = std::move(starter);
    answers().nextLevel = std::move(nextLevel);
}
void ScreenNeighbours::setParentsSceneBuilder(ParentsSceneBuilder builder) { answers().parents = std::move(builder); }
void ScreenNeighbours::setLoginSkillFilterSceneBuilder(LoginSkillFilterSceneBuilder builder) {
    answers().loginSkillFilter = std::move(builder);
}
void ScreenNeighbours::setLaunchDownloadSceneBuilder(LaunchDownloadSceneBuilder builder) {
    answers().launchDownload = std::move(builder);
}
void ScreenNeighbours::setRatingPrompt(RatingPrompt prompt) { answers().rating = std::move(prompt); }
void ScreenNeighbours::setHomeBackgroundBuilder(HomeBackgroundBuilder builder) {
    answers().homeBackground = std::move(builder);
}
void ScreenNeighbours::setIntroLayerBuilder(IntroLayerBuilder builder) { answers().intro = std::move(builder); }

// Has a callback of its own and does not go through nextScene(true), so both must be installed for
// both calls to work.
Scene* ScreenNeighbours::nextSceneWrappedWithPlanetsLayer() {
    return builtBy(answers().wrappedNextScene, "No story controller is installed: no next scene");
}

Scene* ScreenNeighbours::nextScene(bool wrapped) {
    return builtBy(answers().nextScene, "No story controller is installed: no next scene", wrapped);
}

// The callback returns nothing, so builtBy with its null result does not fit and the test is
// written out. Without a starter popScene has no effect either: the current scene stays.
void ScreenNeighbours::onStartLevelWithPopScene(const std::string& levelName, bool popScene) {
    if (!answers().levelStarter) {
        CLSLOG("No story controller is installed: the level %s is not started", levelName.c_str());
        return;
    }
    answers().levelStarter(levelName, popScene);
}

void ScreenNeighbours::onStartNextLevel() {
    if (!answers().nextLevel) {
        CLSLOG("No story controller is installed: no next level is started");
        return;
    }
    answers().nextLevel();
}

Scene* ScreenNeighbours::buildParentsScene() { return builtBy(answers().parents, "No parents' area is installed"); }

Scene* ScreenNeighbours::buildLoginSkillFilterScene(SkillFilterDoneDelegate* delegate) {
    return builtBy(answers().loginSkillFilter, "No skill filter after the first run is installed", delegate);
}

Scene* ScreenNeighbours::buildLaunchDownloadScene(const std::string& source) {
    return builtBy(answers().launchDownload, "No locale download at launch is installed: nothing is fetched", source);
}

void ScreenNeighbours::askForInAppRatingIfPossible(const std::string& pageName) {
    if (!answers().rating) {
        CLSLOG("No rating prompt is installed: none asked on %s", pageName.c_str());
        return;
    }
    answers().rating(pageName);
}

SceneNode* ScreenNeighbours::buildHomeBackground() {
    return builtBy(answers().homeBackground, "No cross-promotion background is installed");
}

SceneNode* ScreenNeighbours::buildIntroLayer() {
    return builtBy(answers().intro, "No intro overlay is installed: the intro counts as ended");
}

void ScreenNeighbours::setSkillFilterSceneBuilder(SkillFilterSceneBuilder builder) {
    answers().skillFilter = std::move(builder);
}
void ScreenNeighbours::setLocaleAssetsCheck(LocaleAssetsCheck check) { answers().assetsCheck = std::move(check); }
void ScreenNeighbours::setLocaleDownloadLayerBuilder(LocaleDownloadLayerBuilder builder) {
    answers().downloadLayer = std::move(builder);
}
// Builder and stopper are set as a pair because the stopper has to recognise the kind of hero the
// builder makes.
void ScreenNeighbours::setLoadingHero(LoadingHeroBuilder builder, LoadingHeroStopper stopper) {
    answers().hero = std::move(builder);
    answers().heroStopper = std::move(stopper);
}

Scene* ScreenNeighbours::buildSkillFilterScene(bool isNewStudent) {
    return builtBy(answers().skillFilter, "No skill filter scene is installed", isNewStudent);
}

// Cannot use builtBy, since the fallback here is true and not null: without a check no download is
// asked for.
bool ScreenNeighbours::isAssetDownloadedForLocale(const std::string& locale) {
    if (!answers().assetsCheck) {
        CLSLOG("No locale download decision is installed: the assets of %s count as present", locale.c_str());
        return true;
    }
    return answers().assetsCheck(locale);
}

// The callbacks are moved on to the builder. When none is installed the result is null and neither
// callback runs, so the caller must take null as the end of the attempt and not wait for one of
// them.
SceneNode* ScreenNeighbours::buildLoadingLayerForDownloadingLocalizedAssets(const std::string& locale,
                                                                            const std::string& source,
                                                                            LoadingCallback onSuccess,
                                                                            LoadingCallback onFailure) {
    return builtBy(answers().downloadLayer, "No locale download screen is installed", locale, source,
                   std::move(onSuccess), std::move(onFailure));
}

SkeletonCharacter* ScreenNeighbours::buildLoadingHero(float height) {
    return builtBy(answers().hero, "No loading hero is installed", height);
}

// Silent on a null hero or a missing stopper, so the result of buildLoadingHero can be handed back
// here unchecked.
void ScreenNeighbours::stopLoadingHero(SkeletonCharacter* hero) {
    if (hero != nullptr && answers().heroStopper) answers().heroStopper(hero);
}

// Assigning a fresh set destroys the old callbacks with whatever they captured, while the holder
// object stays where it is.
void ScreenNeighbours::reset() { answers() = Answers(); }
