#include "screens/ScreenNeighbours.h"

#include "app/CLSLOG.h"

namespace {

struct Answers {
    ScreenNeighbours::SkillFilterSceneBuilder skillFilter;
    ScreenNeighbours::LocaleAssetsCheck assetsCheck;
    ScreenNeighbours::LocaleDownloadLayerBuilder downloadLayer;
    ScreenNeighbours::LoadingHeroBuilder hero;
    ScreenNeighbours::LoadingHeroStopper heroStopper;
};

Answers& answers() {
    static Answers* installed = new Answers();  // outlives every static user
    return *installed;
}

}  // namespace

void ScreenNeighbours::setSkillFilterSceneBuilder(SkillFilterSceneBuilder builder) {
    answers().skillFilter = std::move(builder);
}
void ScreenNeighbours::setLocaleAssetsCheck(LocaleAssetsCheck check) { answers().assetsCheck = std::move(check); }
void ScreenNeighbours::setLocaleDownloadLayerBuilder(LocaleDownloadLayerBuilder builder) {
    answers().downloadLayer = std::move(builder);
}
void ScreenNeighbours::setLoadingHero(LoadingHeroBuilder builder, LoadingHeroStopper stopper) {
    answers().hero = std::move(builder);
    answers().heroStopper = std::move(stopper);
}

Scene* ScreenNeighbours::buildSkillFilterScene(bool isNewStudent) {
    if (!answers().skillFilter) {
        CLSLOG("No skill filter scene is installed");
        return nullptr;
    }
    return answers().skillFilter(isNewStudent);
}

bool ScreenNeighbours::isAssetDownloadedForLocale(const std::string& locale) {
    if (!answers().assetsCheck) {
        CLSLOG("No locale download decision is installed: the assets of %s count as present", locale.c_str());
        return true;
    }
    return answers().assetsCheck(locale);
}

SceneNode* ScreenNeighbours::buildLoadingLayerForDownloadingLocalizedAssets(const std::string& locale,
                                                                            const std::string& source,
                                                                            LoadingCallback onSuccess,
                                                                            LoadingCallback onFailure) {
    if (!answers().downloadLayer) {
        CLSLOG("No locale download screen is installed");
        return nullptr;
    }
    return answers().downloadLayer(locale, source, std::move(onSuccess), std::move(onFailure));
}

SkeletonCharacter* ScreenNeighbours::buildLoadingHero(float height) {
    if (!answers().hero) {
        CLSLOG("No loading hero is installed");
        return nullptr;
    }
    return answers().hero(height);
}

void ScreenNeighbours::stopLoadingHero(SkeletonCharacter* hero) {
    if (hero != nullptr && answers().heroStopper) answers().heroStopper(hero);
}

void ScreenNeighbours::reset() { answers() = Answers(); }
