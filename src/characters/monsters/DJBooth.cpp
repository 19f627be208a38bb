/*
 * Assembles the booth from a name, a catalogue of animations and five powers, then runs the
 * after-init hook. Its looks while moving come from the movement hooks here, which all work on the
 * single "fly" animation, while the move itself is the straight glide returned by buildJumpAction.
 */
#include "characters/monsters/DJBooth.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/BoothAttackEventHandler.h"
#include "characters/powers/candy/ChooseCandyTargetEventHandler.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "engine/BoxedString.h"

DJBooth* DJBooth::create() { return makeAutoreleased<DJBooth>(); }

bool DJBooth::initCharacter() {
    setName(BoxedString::create("djbooth"));
    // The three idles can always play, so they keep running when other idles are stopped.
    Cast::catalogue(this, {
                              Cast::alwaysIdle("idle_body_shaking"),
                              Cast::alwaysIdle("idle_head_bobbing"),
                              Cast::alwaysIdle("idle_lights"),
                              Cast::health("death", kDead),
                          });
    addPower(HealthChangeEventHandler::create());
    addPower(ChangeEquationEventHandler::create());
    addPower(MoveTowardsTargetEventHandler::create());
    addPower(BoothAttackEventHandler::create());
    addPower(ChooseCandyTargetEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, true);
    return true;
}

BoxedString* DJBooth::className() { return BoxedString::create("DJBooth"); }

void DJBooth::stopMovingSideways() {
    stopAnimation("fly");
    // Stopping the flight is followed by a reset, so the booth does not stay in a flying pose.
    resetCharacter();
}

void DJBooth::onAboutToMoveUp() {
    // A flight left over from the previous step is stopped before the new one starts; it plays
    // once per step, not in a loop.
    stopAnimation("fly");
    playAnimationLoop("fly", false);
}

void DJBooth::onAboutToMoveSideways() {
    stopAnimation("fly");
    playAnimationLoop("fly", false);
}

// Null is not a possible result here, as the helper returns it just for a null character.
ActionStep* DJBooth::buildJumpAction() { return Cast::glideToTarget(this); }
