#include "services/OutreachAnswers.h"

#include "screens/ScreenNeighbours.h"
#include "services/LocalizedAssetsDownloadStrategy.h"
#include "services/onboarding/IntroLayer.h"

void OutreachAnswers::install() {
    ScreenNeighbours::setIntroLayerBuilder([]() -> SceneNode* { return IntroLayer::create(); });
    ScreenNeighbours::setLaunchDownloadSceneBuilder([](const std::string& source) -> Scene* {
        LocalizedAssetsDownloadStrategy* decision = LocalizedAssetsDownloadStrategy::getInstance();
        if (!decision->needToDownloadLocalizedAssetsOnAppLaunch()) return nullptr;
        return decision->getDownloadLocalizedAssetsLoadingSceneForAppLaunch(source);
    });
    ScreenNeighbours::setLocaleAssetsCheck([](const std::string& locale) {
        return LocalizedAssetsDownloadStrategy::getInstance()->isAssetDownloadedForLocale(locale);
    });
    ScreenNeighbours::setLocaleDownloadLayerBuilder(
        [](const std::string& locale, const std::string& source, ScreenNeighbours::LoadingCallback onSuccess,
           ScreenNeighbours::LoadingCallback onFailure) {
            return LocalizedAssetsDownloadStrategy::getInstance()->buildLoadingLayerForDownloadingLocalizedAssets(
                locale, source, std::move(onSuccess), std::move(onFailure));
        });
}
