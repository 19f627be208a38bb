/*
 * Sets up a dragon that jumps for every move, with "jump" as its only movement loop. Each hook
 * that announces a move stops the idles and restarts the loop, and onReachedDestination() ends it
 * and brings the idles back. The two sides must stay matched, or the idles would remain stopped
 * after a move.
 */
#include "characters/monsters/Snagon.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/GuardRegionEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/BurnOpponentEventHandler.h"
#include "characters/powers/candy/ChooseCandyTargetEventHandler.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "engine/BoxedString.h"

Snagon* Snagon::create() { return makeAutoreleased<Snagon>(); }

bool Snagon::initCharacter() {
    setName(BoxedString::create("snagon"));
    Cast::catalogue(this, {
                              Cast::idle("idle_movement"),
                              Cast::idle("idle_fire_movement"),
                              Cast::health("death", kDead),
                          });
    addPower(HealthChangeEventHandler::create());
    addPower(ChooseCandyTargetEventHandler::create());
    addPower(MoveTowardsTargetEventHandler::create());
    addPower(ChangeEquationEventHandler::create());
    addPower(GuardRegionEventHandler::create());
    addPower(BurnOpponentEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, false);
    return true;
}

BoxedString* Snagon::className() { return BoxedString::create("Snagon"); }

void Snagon::onAboutToMoveUp() {
    stopIdleAnimations();
    // Ends a jump left from the step before, so that a new step starts the loop afresh.
    stopAnimation("jump");
    playAnimationLoop("jump", false);
}

void Snagon::onAboutToMoveDown() {
    stopIdleAnimations();
    stopAnimation("jump");
    playAnimationLoop("jump", false);
}

void Snagon::onAboutToMoveSideways() {
    stopIdleAnimations();
    stopAnimation("jump");
    playAnimationLoop("jump", false);
}

// The order matters: the jump is stopped first, then the character is reset and put in its setup
// pose, and only then do the idles start, so they don't build on the last jump pose.
void Snagon::onReachedDestination() {
    stopAnimation("jump");
    resetCharacter();
    setToSetupPose();
    startIdleAnimations();
}

// Supplies the motion of the jump, while the hooks above supply its animation.
ActionStep* Snagon::buildJumpAction() { return Cast::glideToTarget(this); }
