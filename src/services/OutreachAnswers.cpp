/*
 * Registers lambdas through which the screens reach the rating, cross-promotion, intro and locale
 * download services without depending on them. The lambdas capture nothing and look up their
 * singleton when called, so installing creates none of these services.
 */
#include "services/OutreachAnswers.h"

#include "screens/ScreenNeighbours.h"
#include "screens/result/ResultLayerNeighbours.h"
#include "services/LocalizedAssetsDownloadStrategy.h"
#include "services/crosspromotion/CrossPromotionStrategy.h"
#include "services/crosspromotion/CrossPromotionStrategyFactory.h"
#include "services/onboarding/IntroLayer.h"
#include "services/rating/RatingController.h"

void OutreachAnswers::install() {
    using tessavon::rating::RatingController;
    // The homes ask by page name; the result layers below use the overload taking stars and a
    // source, and get its answer back.
    ScreenNeighbours::setRatingPrompt(
        [](const std::string& pageName) { RatingController::getInstance()->askForInAppRatingIfPossible(pageName); });
    ResultLayerNeighbours::setRating(
        [](int stars) { RatingController::getInstance()->setPlayedAtLeastOneLevel(stars); },
        [](int stars, const std::string& source) {
            return RatingController::getInstance()->askForInAppRatingIfPossible(stars, source);
        });
    ScreenNeighbours::setHomeBackgroundBuilder([]() -> SceneNode* {
        CrossPromotionStrategy* strategy = CrossPromotionStrategyFactory::getInstance()->getCrossPromotionStrategy();
        // No strategy means no background, so the builder may answer null.
        return strategy ? strategy->getHomeBackground() : nullptr;
    });
    ScreenNeighbours::setIntroLayerBuilder([]() -> SceneNode* { return IntroLayer::create(); });
    ScreenNeighbours::setLaunchDownloadSceneBuilder([](const std::string& source) -> Scene* {
        LocalizedAssetsDownloadStrategy* decision = LocalizedAssetsDownloadStrategy::getInstance();
        // The first call makes the singleton and so takes the decision. Null means no download is
        // owed; once a download has settled, this answers null, which keeps the launch screen from
        // starting another one.
        if (!decision->needToDownloadLocalizedAssetsOnAppLaunch()) return nullptr;
        return decision->getDownloadLocalizedAssetsLoadingSceneForAppLaunch(source);
    });
    // If this is the strategy's first use, it also takes the launch decision.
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
