/*
 * Assembles the dragon from a name, three animations and five powers, and finishes with the
 * after-init hook. The movement hooks share one walking animation, which is played once for each
 * step up or sideways and can be cut short by stopMovingSideways.
 */
#include "characters/monsters/Darkagon.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/SquashOpponentEventHandler.h"
#include "characters/powers/candy/ChooseCandyTargetEventHandler.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "engine/BoxedString.h"

Darkagon* Darkagon::create() { return makeAutoreleased<Darkagon>(); }

bool Darkagon::initCharacter() {
    setName(BoxedString::create("darkagon"));
    // The glowing eyes can always play and so outlast a stop of the idles, which the tail does
    // not; the death animation is registered under the dead status.
    Cast::catalogue(this, {
                              Cast::alwaysIdle("eyes_glowing"),
                              Cast::idle("tail_moving"),
                              Cast::health("death", kDead),
                          });
    addPower(HealthChangeEventHandler::create());
    addPower(ChangeEquationEventHandler::create());
    addPower(ChooseCandyTargetEventHandler::create());
    addPower(MoveTowardsTargetEventHandler::create());
    addPower(SquashOpponentEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, true);
    return true;
}

BoxedString* Darkagon::className() { return BoxedString::create("Darkagon"); }

// The name must match the one the two hooks below start, or a walk in progress would not be
// stopped.
void Darkagon::stopMovingSideways() { stopAnimation("walk_cycle_2"); }

void Darkagon::onAboutToMoveUp() { playAnimationLoop("walk_cycle_2", false); }

void Darkagon::onAboutToMoveSideways() { playAnimationLoop("walk_cycle_2", false); }
