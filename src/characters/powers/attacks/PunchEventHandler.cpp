/*
 * Runs a punch as two parallel scripts: one on the monster that delivers the punched event after
 * 1.0 s, one on the hero that starts the swing and knocks him back. A listener on the monster's
 * swing animation shows the impact separately, at whatever moment the animation reports it. All
 * three are set up in one call of applyPowerContext, and the side the hero stood on is fixed there
 * for all of them. The two callbacks unpack their data from an array and quit quietly when a part
 * they need is absent.
 */
#include "characters/powers/attacks/PunchEventHandler.h"

#include "board/GameController.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/attacks/VictimHold.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

PunchEventHandler* PunchEventHandler::create() { return makeAutoreleased<PunchEventHandler>(); }

bool PunchEventHandler::init() {
    if (!BaseAttackEventHandler::init()) return false;
    addApplicableEvent(kAfterMove);
    addApplicableEvent(kPunchRequested);
    return true;
}

// A hero who ends a move beside the monster triggers the punch in the same way as the monster's
// own move does.
void PunchEventHandler::applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event, EventContext* context) {
    // Only Dozorevu itself may be asked to punch.
    if (event != nullptr && event->getType() != kPunchRequested) applyPowerContext(event, context);
}

void PunchEventHandler::applyPowerContext(TessavonEvent* event, EventContext* context) {
    AttackScript::Sides s;
    if (event == nullptr || !AttackScript::read(context, AttackScript::Positions::kGround, s)) return;
    // A punch request gets no exemption here: it too needs the hero within 0.8 cell.
    if (!AttackScript::canStrike(s) || !AttackScript::inReach(s, 0.8f)) return;

    raiseEvent(kHaltMove, event, context, event->getData(), s.hero);
    raiseEvent(kStopAfterStep, event, context, event->getData(), s.monster);
    // Taken once, before the knock moves the hero. It decides the monster's flip, the direction of
    // the knock and, through the data arrays, which punched event is raised.
    const int side = s.heroAt.x > s.monsterAt.x ? 1 : 0;

    // The listener must be in place before the swing starts, which happens in the first step of
    // the hero's script below.
    addAnimationCallbackDataOnTargetWithSelectorWithEventWithData(
        s.monster, selector_object(PunchEventHandler::raiseOnPunchLanded), kPunchLandsEvent,
        AttackScript::blowData(event, s.monster, context, side));
    RefPtr<RefArray> punched(AttackScript::blowData(event, s.monster, context, side));
    RefPtr<PunchEventHandler> self(this);
    // The hold is created before the hero is marked as a victim and handed over just before the
    // punched event is raised, so the hand-over always comes ahead of the hero's reaction.
    RefPtr<VictimHold> hold(VictimHold::create(s.hero));
    s.monster->runAction(SequenceStep::create({DelayStep::create(1.0f), CallStep::create([self, punched, hold]() {
                                                   if (hold) hold->handOver();
                                                   self->raiseOnPunchedEventOnOpponent(punched.get());
                                               })}));

    s.monster->setFlipX(side == 1);
    SceneNode* monsterRoot = s.monster->getRootNode();
    SceneNode* heroRoot = s.hero->getRootNode();
    // A missing root node gives a size of zero, which removes that part of the knock. With a
    // monster 100 wide and a hero 80 high, a hero on the right is moved by (150, 60).
    const float width = monsterRoot != nullptr ? monsterRoot->getBoundingBox().size.width : 0.0f;
    const float height = heroRoot != nullptr ? heroRoot->getBoundingBox().size.height : 0.0f;

    s.hero->setIsVictimOfOpponentsPower(true);
    s.hero->stopIdleAnimations();
    s.hero->setState(HeroReaction::kFrightenedState);

    RefPtr<SkeletonCharacter> hero(s.hero);
    RefPtr<SkeletonCharacter> monster(s.monster);
    // The knock takes 0.25 s and the wait 1.5 s, so the monster turns back and idles at 1.75 s,
    // after the punched event at 1.0 s.
    s.hero->runAction(SequenceStep::create({
        HeroReaction::callKeeping(event, context,
                                  [hero, monster](TessavonEvent*, EventContext* c) {
                                      hero->setIdleAnimations(false);
                                      hero->setState(HeroReaction::kFrightenedState);
                                      monster->stopIdleAnimations();
                                      monster->playAnimationLoop("attack", false);
                                      AttackScript::playSound(c->getScene(), "thud.aac");
                                  }),
        MoveByStep::create(0.25f, PointF(side == 1 ? 1.5f * width : -1.5f * width, 0.75f * height)),
        DelayStep::create(1.5f),
        HeroReaction::callKeeping(event, context,
                                  [monster](TessavonEvent*, EventContext*) {
                                      monster->setFlipX(false);
                                      monster->startIdleAnimations();
                                  }),
    }));
}

void PunchEventHandler::raiseOnPunchLanded(RefCounted* array) {
    auto* data = dynamic_cast<RefArray*>(array);
    auto* context = data != nullptr ? data->atAs<EventContext>(1) : nullptr;
    SkeletonCharacter* hero = context != nullptr ? context->getGoodCharacter() : nullptr;
    GameController* scene = context != nullptr ? context->getScene() : nullptr;
    if (hero == nullptr || scene == nullptr) return;
    SceneNode* root = hero->getRootNode();
    const float height = root != nullptr ? root->getBoundingBox().size.height : 0.0f;
    // The position is read when the blow lands, not when the punch was set up, because the knock
    // moves the hero in between. The icon sits at 0.7 of his height: 70 above his position when he
    // is 100 high.
    const PointF at = hero->getPosition();
    scene->showImpactAt(PointF(at.x, at.y + 0.7f * height));
}

void PunchEventHandler::raiseOnPunchedEventOnOpponent(RefCounted* array) {
    auto* data = dynamic_cast<RefArray*>(array);
    auto* event = data != nullptr ? data->atAs<TessavonEvent>(0) : nullptr;
    auto* context = data != nullptr ? data->atAs<EventContext>(1) : nullptr;
    auto* side = data != nullptr ? data->atAs<BoxedInteger>(2) : nullptr;
    if (event == nullptr || side == nullptr) return;
    // The event in the array is aimed at the monster, so its target is where the swing listener
    // was added. Removing it ends this punch's registration; otherwise the next swing would also
    // call the old listener and show a second impact.
    if (Character* monster = event->getTarget()) monster->removeEventListenersForTarget(this);
    raiseEvent(side->getValue() == 1 ? kPunchedFromLeft : kPunched, event, context, nullptr);
}
