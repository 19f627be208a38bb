/*
 * Supplies the strike for the swimming boss, whose approach, row destruction, return and retreat
 * come from the base class. One Strike value is filled by prepareStrike and then passed through
 * each of those stages, so they all work from the same row and side. The background flash is an
 * extra that is skipped when the boss doesn't stand inside a GameScene.
 */
#include "characters/powers/attacks/PhotozenicAttackEventHandler.h"

#include "app/TessavonUtil.h"
#include "board/grid/LandGrid.h"
#include "board/grid/LandRow.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "levels/GameScene.h"
#include "ui/actions/TessavonFadeTo.h"

PhotozenicAttackEventHandler* PhotozenicAttackEventHandler::create() {
    return makeAutoreleased<PhotozenicAttackEventHandler>();
}

PhotozenicAttackEventHandler::PhotozenicAttackEventHandler() : BossSwimEventHandler(0.6f, 5) {}

void PhotozenicAttackEventHandler::flashLevelBackground() {
    Character* boss = getCharacter();
    SceneNode* node = boss != nullptr ? boss->getRootNode() : nullptr;
    GameScene* level = nullptr;
    // Climbs from the boss's root node to the nearest GameScene. The background is looked up among
    // the children of that scene's parent, so it is a sibling of the scene and not one of its
    // children. A missing link anywhere on the way ends in a null background and no flash.
    for (; node != nullptr && level == nullptr; node = node->getParent()) level = dynamic_cast<GameScene*>(node);
    SceneNode* holder = level != nullptr ? level->getParent() : nullptr;
    SceneNode* background = holder != nullptr ? holder->getChildByTag(kLevelBackgroundTag) : nullptr;
    if (background == nullptr) return;
    // Four fades of 0.25 s make two flashes in 1 s and finish at full opacity.
    background->runAction(
        SequenceStep::create({TessavonFadeTo::create(0.25f, 0.0f), TessavonFadeTo::create(0.25f, 1.0f),
                              TessavonFadeTo::create(0.25f, 0.0f), TessavonFadeTo::create(0.25f, 1.0f)}));
}

void PhotozenicAttackEventHandler::attackOpponentWithEvent(EventContext* context, TessavonEvent* event) {
    Strike strike;
    // When no strike can be prepared, endStrike is called before leaving, because none of the
    // steps below will run.
    if (!prepareStrike(context, strike)) {
        endStrike();
        return;
    }
    const float lift = TessavonUtil::getSharedInstance()->isTablet() ? 1.4f : 1.2f;
    LandGrid* land = context->getLand();
    // The row is the hero's row plus the lift plus the distance of the side cell from the last
    // row. With hero row 4, last row 8, side cell row 8.6 and a lift of 1.2, it is 4 + 1.2 + 0.6 =
    // 5.8.
    const PointF strikePoint =
        land->grid2ContentPoint(strike.sideCell.x, static_cast<float>(strike.heroRow) + lift +
                                                       (strike.sideCell.y - static_cast<float>(strike.lastRow)));
    // The blast runs long after this call returns, so the script holds references to the handler
    // and the boss, and the blast step carries its own copy of the local strike.
    RefPtr<PhotozenicAttackEventHandler> self(this);
    RefPtr<SkeletonCharacter> boss(context->getBadCharacter());
    boss->runAction(SequenceStep::create({
        buildApproach(strike, strikePoint),
        CallStep::create([boss]() { boss->playAnimationLoop("attack3", false); }),
        DelayStep::create(1.0f),
        HeroReaction::callKeeping(event, context,
                                  [self, strike](TessavonEvent* e, EventContext* c) {
                                      // Sound, flash and the fall of the row start together, 1 s
                                      // after the charge animation begins; the 0.0f adds no
                                      // further delay to the fall.
                                      AttackScript::playSound(c->getScene(), "explosion.aac");
                                      self->flashLevelBackground();
                                      self->strikeRow(strike, e, c, 0.0f);
                                  }),
        DelayStep::create(2.5f),
        CallStep::create([boss]() { boss->resetCharacter(); }),
        DelayStep::create(1.0f),
        buildRowReturn(strike),
        DelayStep::create(0.75f),
        buildRetreat(strike, event, context),
    }));
}
