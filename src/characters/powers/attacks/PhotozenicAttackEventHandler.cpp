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

SceneNode* PhotozenicAttackEventHandler::findLevelBackground() {
    Character* boss = getCharacter();
    SceneNode* node = boss != nullptr ? boss->getRootNode() : nullptr;
    for (; node != nullptr; node = node->getParent()) {
        if (auto* level = dynamic_cast<GameScene*>(node)) {
            SceneNode* holder = level->getParent();
            return holder != nullptr ? holder->getChildByTag(kLevelBackgroundTag) : nullptr;
        }
    }
    return nullptr;
}

void PhotozenicAttackEventHandler::attackOpponentWithEvent(EventContext* context, TessavonEvent* event) {
    Strike strike;
    if (!prepareStrike(context, strike)) {
        endStrike();
        return;
    }
    const float lift = TessavonUtil::getSharedInstance()->isTablet() ? 1.4f : 1.2f;
    LandGrid* land = context->getLand();
    const PointF strikePoint =
        land->grid2ContentPoint(strike.sideCell.x, static_cast<float>(strike.heroRow) + lift +
                                                       (strike.sideCell.y - static_cast<float>(strike.lastRow)));
    const PointF swimIn(strike.swimInX, strike.startY);

    RefPtr<PhotozenicAttackEventHandler> self(this);
    RefPtr<SkeletonCharacter> boss(context->getBadCharacter());
    RefPtr<LandRow> row(strike.row);
    const bool odd = strike.odd;
    const int heroRow = strike.heroRow;
    const PointF heroHome = strike.heroHome;
    const PointF rowHome = strike.rowHome;
    boss->runAction(SequenceStep::create({
        MoveToStep::create(1.0f, swimIn),
        CallStep::create([boss, odd]() { boss->setFlipX(!odd); }),
        ParallelStep::create({MoveToStep::create(1.0f, strikePoint), setRootZ(0.2f, 3)}),
        DelayStep::create(1.75f),
        CallStep::create([boss]() { boss->playAnimationLoop("attack3", false); }),
        DelayStep::create(1.0f),
        HeroReaction::callKeeping(
            event, context,
            [self, row, heroRow, heroHome](TessavonEvent* e, EventContext* c) {
                AttackScript::playSound(c->getScene(), "explosion.aac");
                if (SceneNode* background = self->findLevelBackground()) {
                    background->runAction(SequenceStep::create(
                        {TessavonFadeTo::create(0.25f, 0.0f), TessavonFadeTo::create(0.25f, 1.0f),
                         TessavonFadeTo::create(0.25f, 0.0f), TessavonFadeTo::create(0.25f, 1.0f)}));
                }
                if (row && row->getSprite() != nullptr) row->getSprite()->runAction(self->buildRowFall(0.0f));
                self->fallTest(e, c, heroRow, heroHome);
            }),
        DelayStep::create(2.5f),
        CallStep::create([boss]() { boss->resetCharacter(); }),
        DelayStep::create(1.0f),
        CallStep::create([self, row, rowHome]() { self->returnRow(row.get(), rowHome); }),
        DelayStep::create(0.75f),
        ParallelStep::create({MoveToStep::create(1.0f, swimIn), setRootZ(0.5f, 0)}),
        HeroReaction::callKeeping(event, context, [self](TessavonEvent*, EventContext*) { self->endStrike(); }),
    }));
}
