/*
 * Adds a blinking hand picture just below a candy, as a sibling in the candy's parent and at the
 * candy's own z order. The hand carries BaseConsumable's name for it, by which it can be found
 * later.
 */
#include "levels/executors/HelpingHandExecutor.h"

#include "app/CLSLOG.h"
#include "characters/consumables/BaseConsumable.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"

namespace {
constexpr const char* kHandPicture = "Assets/image/tessavon/allWorlds/button/hand.png";
constexpr int kHandTag = 3929293;
}  // namespace

void HelpingHandExecutor::execute(GameEventType /*event*/, GameScene* /*scene*/, RefCounted* data,
                                  ConditionActionPair* /*rule*/, ConditionEvaluationResponse* /*response*/) {
    auto* candy = dynamic_cast<BaseConsumable*>(data);
    if (candy == nullptr || candy->getParent() == nullptr) {
        CLSLOG("HelpingHand: no candy on the board to point at");
        return;
    }
    Sprite* hand = Sprite::create(kHandPicture);
    // The width is a divisor below, so a picture without one is turned away.
    if (hand == nullptr || hand->getContentSize().width <= 0.0f) return;
    const float width = SceneDirector::getInstance()->getWinSize().width;
    // Makes the hand a twentieth of the window wide: for a window of 1000 and a picture of 200 the
    // scale is 0.25, giving 50. The position below uses this scale, so it must be set first.
    hand->setScale(width / 20.0f / hand->getContentSize().width);
    const PointF at = candy->getActualPosition();
    hand->setPosition(PointF(at.x, at.y - 0.5f * hand->getContentSize().height * hand->getScaleY()));
    hand->setTag(kHandTag);
    hand->setName(BaseConsumable::kHelpingHandName);
    hand->setVisible(false);
    // Each round lasts 11 s: 4 hidden, 4 blinking, 3 hidden. The hand must start out invisible, as
    // the toggles only flip its state.
    hand->runAction(ForeverStep::create(SequenceStep::create({DelayStep::create(4.0f), ToggleVisibilityStep::create(),
                                                              BlinkStep::create(4.0f, 4), ToggleVisibilityStep::create(),
                                                              DelayStep::create(3.0f)})));
    candy->getParent()->addChild(hand, candy->getLocalZOrder());
}
