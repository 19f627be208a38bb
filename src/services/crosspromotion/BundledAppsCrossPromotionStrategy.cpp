/*
 * Chooses and builds the node shown behind a home screen's buttons according to which paid app is
 * running. One app gets a still picture that fades in a loop, and the others get a peeling
 * animation selected by name. Both paths return null when their object cannot be created, which
 * callers must expect.
 */
#include "services/crosspromotion/BundledAppsCrossPromotionStrategy.h"

#include "app/AppDetails.h"
#include "app/LocalizationSystem.h"
#include "characters/figures/PeelingHomeScreen.h"
#include "engine/BoxedString.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/actions/ForeverStep.h"
#include "engine/actions/SequenceStep.h"
#include "ui/actions/TessavonFadeTo.h"

const char* const BundledAppsCrossPromotionStrategy::kStoryBackground = "Assets/image/tessavon/new_design/background.png";
const char* const BundledAppsCrossPromotionStrategy::kMultiplayerAnimation = "MPHomeScreenPeelingAnimation";
const char* const BundledAppsCrossPromotionStrategy::kOtherAppsAnimation = "HomeScreenPeelingAnimation";

namespace {
const float kFadeSeconds = 3.0f;
const float kDimmedOpacity = 0.5f;
}  // namespace

BundledAppsCrossPromotionStrategy* BundledAppsCrossPromotionStrategy::create() {
    return makeAutoreleased<BundledAppsCrossPromotionStrategy>();
}

SceneNode* BundledAppsCrossPromotionStrategy::getHomeBackground() {
    // Tested first, so the fading picture wins over either animation.
    if (AppDetails::isQZ2PaidApp()) return fadingPicture();
    return peelingAnimation(AppDetails::isMPPaidApp() ? kMultiplayerAnimation : kOtherAppsAnimation);
}

SceneNode* BundledAppsCrossPromotionStrategy::fadingPicture() {
    Sprite* picture = Sprite::create(getLocaleFileName(kStoryBackground));
    if (picture == nullptr) return nullptr;
    // Fits the width and applies the same factor to the height: a picture 1024 wide in a window
    // 2048 wide is scaled by 2. The height may therefore not match the window's.
    picture->setScale(SceneDirector::getInstance()->getWinSize().width / picture->getContentSize().width);
    picture->setAnchorPoint(PointF(0.0f, 0.0f));
    picture->setPosition(PointF(0.0f, 0.0f));
    // One cycle lasts 6 seconds, 3 down to 0.5 and 3 back to 1.0. Ending at full opacity lets the
    // next cycle begin without a jump.
    picture->runAction(ForeverStep::create(SequenceStep::create(
        {TessavonFadeTo::create(kFadeSeconds, kDimmedOpacity), TessavonFadeTo::create(kFadeSeconds, 1.0f)})));
    return picture;
}

SceneNode* BundledAppsCrossPromotionStrategy::peelingAnimation(const char* name) {
    PeelingHomeScreen* screen = PeelingHomeScreen::create(BoxedString::create(name), false);
    if (screen == nullptr) return nullptr;
    screen->initCharacter();
    // The caller gets the node to add to its scene, not the PeelingHomeScreen that built it.
    return screen->getRootNode();
}
