/*
 * Sets up a sorcerer whose idle look is made of five animations, and swaps them for a movement
 * loop during each move. The hooks that announce a move stop the idles and start a loop;
 * onReachedDestination() undoes this. A new movement loop must therefore also be stopped there.
 */
#include "characters/monsters/Pyromancer.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/PyroAttackEventHandler.h"
#include "characters/powers/candy/ChooseCandyTargetEventHandler.h"
#include "characters/powers/moves/PyroMoveEventHandler.h"
#include "engine/BoxedString.h"

Pyromancer* Pyromancer::create() { return makeAutoreleased<Pyromancer>(); }

bool Pyromancer::initCharacter() {
    setName(BoxedString::create("pyromancer"));
    Cast::catalogue(this, {
                              Cast::idle("robe_flowing_hands_moving"),
                              Cast::idle("head_fire"),
                              Cast::idle("left_hand_fire"),
                              Cast::idle("right_hand_fire"),
                              Cast::idle("idle_pose"),
                              Cast::health("death_staff_fall", kDead),
                          });
    addPower(HealthChangeEventHandler::create());
    addPower(ChooseCandyTargetEventHandler::create());
    addPower(ChangeEquationEventHandler::create());
    addPower(PyroAttackEventHandler::create());
    addPower(PyroMoveEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, false);
    return true;
}

BoxedString* Pyromancer::className() { return BoxedString::create("Pyromancer"); }

// Deliberately does nothing: the side loop runs on until onReachedDestination() stops it.
void Pyromancer::stopMovingSideways() {}

void Pyromancer::onAboutToMoveUp() {
    stopIdleAnimations();
    playAnimationLoop("moving_upward", false);
}

// Going down uses the same loop as going up, so there is no third name to stop on arrival.
void Pyromancer::onAboutToMoveDown() {
    stopIdleAnimations();
    playAnimationLoop("moving_upward", false);
}

void Pyromancer::onAboutToMoveSideways() {
    stopIdleAnimations();
    playAnimationLoop("moving_side_strech", false);
}

// Stops both loops because it isn't told which way the move went. The idles start last, after the
// reset and the setup pose, so that they begin from a clean pose and not from the one the movement
// left.
void Pyromancer::onReachedDestination() {
    stopAnimation("moving_upward");
    stopAnimation("moving_side_strech");
    resetCharacter();
    setToSetupPose();
    startIdleAnimations();
}
