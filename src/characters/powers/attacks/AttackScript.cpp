/*
 * Gives the attack powers a common snapshot of the fight and ready-made pieces of script. An
 * attack first fills a Sides with read, then passes it to the gate, range and facing helpers,
 * which use its pointers unchecked. The remaining functions build steps or callback data that run
 * later, so they keep what they need alive inside the step. The snapshot is not refreshed when the
 * characters move.
 */
#include "characters/powers/attacks/AttackScript.h"

#include <cmath>
#include <string>
#include <vector>

#include "board/GameController.h"
#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/BaseEventHandler.h"
#include "characters/events/EventContext.h"
#include "characters/powers/attacks/VictimHold.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/actions/Actions.h"

namespace AttackScript {

bool read(EventContext* context, Positions positions, Sides& sides) {
    if (context == nullptr) return false;
    sides.hero = context->getGoodCharacter();
    sides.monster = context->getBadCharacter();
    sides.scene = context->getScene();
    sides.land = context->getLand();
    // On failure the sides may be partly filled, so a caller must not use them after false.
    if (sides.hero == nullptr || sides.monster == nullptr || sides.scene == nullptr || sides.land == nullptr) {
        return false;
    }
    const bool ground = positions == Positions::kGround;
    sides.heroAt = ground ? sides.hero->getGroundPosition() : sides.hero->getPosition();
    sides.monsterAt = ground ? sides.monster->getGroundPosition() : sides.monster->getPosition();
    // Only the monster's row uses this converted point. Its stored position stays the node's, and
    // that is what the distance test in inReach measures.
    const PointF monsterGround = ground ? sides.monsterAt : sides.monster->reverseAdjustPosition(sides.monsterAt);
    sides.heroCell = sides.land->content2GridCoordY(sides.heroAt.x, sides.heroAt.y);
    sides.monsterCell = sides.land->content2GridCoordY(monsterGround.x, monsterGround.y);
    sides.cellWidth = static_cast<float>(sides.land->getCellWidth());
    return true;
}

bool canStrike(const Sides& sides) { return !sides.hero->getIsVictimOfOpponentsPower() && !sides.monster->getIsDead(); }

bool inReach(const Sides& sides, float cells) {
    // The limit itself is out of reach: with 1.5 cells of width 80, a distance of 119 passes and
    // 120 does not. The distance is measured in points, so the two need not be in whole
    // neighbouring columns.
    return std::fabs(sides.heroAt.x - sides.monsterAt.x) < cells * sides.cellWidth &&
           sides.heroCell.y == sides.monsterCell.y;
}

bool faceEachOther(const Sides& sides) {
    const bool heroOnRight = sides.heroAt.x > sides.monsterAt.x;
    // One flag serves both, as the two figures look in opposite directions when unflipped. At
    // equal x neither is flipped.
    sides.monster->setFlipX(heroOnRight);
    sides.hero->setFlipX(heroOnRight);
    return heroOnRight;
}

void turnAwayAndSwing(const Sides& sides, TessavonEvent* event, EventContext* context,
                      std::initializer_list<const char*> sounds) {
    sides.monster->setFlipX(sides.heroAt.x < sides.monsterAt.x);
    sides.hero->setFlipX(sides.heroAt.x > sides.monsterAt.x);
    RefPtr<SkeletonCharacter> monster(sides.monster);
    // The names are copied because the swing starts 0.3 s later, when the caller's initializer
    // list no longer exists.
    const std::vector<std::string> files(sounds.begin(), sounds.end());
    monster->runAction(SequenceStep::create({
        DelayStep::create(0.3f),
        HeroReaction::callKeeping(event, context,
                                  [monster, files](TessavonEvent*, EventContext* c) {
                                      monster->stopIdleAnimations();
                                      monster->playAnimationLoop("attack", false);
                                      for (const std::string& file : files) playSound(c->getScene(), file.c_str());
                                  }),
    }));
}

PointF besideHero(const Sides& sides) {
    // With cells of width 80 and the hero at 400, a monster at 250 gets 320 and a monster at 500
    // gets 480.
    const float x =
        sides.heroAt.x >= sides.monsterAt.x ? sides.heroAt.x - sides.cellWidth : sides.heroAt.x + sides.cellWidth;
    return PointF(x, sides.monsterAt.y);
}

void playSound(GameController* scene, const char* file) {
    if (scene != nullptr) scene->playSound(BoxedString::create(std::string("Assets/audio/sounds/") + file));
}

RefArray* blowData(TessavonEvent* event, Character* monster, EventContext* context, int side) {
    // A copy is aimed at the monster because the answered event may have been raised on the hero,
    // and its own target has to stay as it is.
    BaseEvent* copy = BaseEvent::createEvent(event->getType(), event->getData(), event);
    copy->setTarget(monster);
    return RefArray::createWith({copy, context, BoxedInteger::create(side)});
}

ActionStep* strikeHero(BaseEventHandler* power, TessavonEvent* event, EventContext* context, SkeletonCharacter* hero,
                       EventType victimEvent, bool withData, const char* sound) {
    RefPtr<BaseEventHandler> self(power);
    RefPtr<SkeletonCharacter> keptHero(hero);
    // The hold is taken when the step is built, not when it runs, so it also covers a script that
    // is dropped before reaching this step.
    RefPtr<VictimHold> hold(VictimHold::create(hero));
    const std::string file = sound != nullptr ? sound : "";
    return HeroReaction::callKeeping(
        event, context, [self, keptHero, hold, victimEvent, withData, file](TessavonEvent* e, EventContext* c) {
            // Released before the victim event goes out: from here the reaction to that event is
            // in charge of the hero, and the end of this step must not free him.
            if (hold) hold->handOver();
            if (!file.empty()) playSound(c != nullptr ? c->getScene() : nullptr, file.c_str());
            self->raiseEvent(victimEvent, e, c, withData ? e->getData() : nullptr, keptHero.get());
        });
}

ActionStep* shake() {
    std::vector<ActionStep*> steps;
    // The moves of a round cancel out (-10 + 10 - 10 + 10 = 0), so the node ends where it began,
    // after 8 x 0.1 = 0.8 s.
    for (int round = 0; round < 2; ++round) {
        for (float dy : {-10.0f, 10.0f, -10.0f, 10.0f}) steps.push_back(MoveByStep::create(0.1f, PointF(0.0f, dy)));
    }
    return SequenceStep::create(steps);
}

ActionStep* spinOffScreen(BaseEventHandler* power, TessavonEvent* event, EventContext* context,
                          SkeletonCharacter* hero, const PointF& home) {
    RefPtr<BaseEventHandler> self(power);
    RefPtr<SkeletonCharacter> keptHero(hero);
    // The fall covers one window height and eight full turns (2880 degrees), which leave the angle
    // as it was. The land flip starts it with the hero upside down, so the later turn to 0 is what
    // sets him upright. The whole script takes 3.2 s, with the defeat raised at 2 s, while he is
    // still at the bottom.
    return SequenceStep::create({
        ParallelStep::create(
            {MoveByStep::create(2.0f, PointF(0.0f, -power->getSzWin().height)), RotateByStep::create(2.0f, 2880.0f)}),
        HeroReaction::callKeeping(event, context,
                                  [self, keptHero](TessavonEvent* e, EventContext* c) {
                                      self->raiseEvent(kDied, e, c, nullptr, keptHero.get());
                                  }),
        DelayStep::create(1.0f),
        RotateToStep::create(0.1f, 0.0f),
        MoveToStep::create(0.1f, home),
    });
}

}  // namespace AttackScript
