/*
 * Sets up a monster that picks a candy, moves directly and zaps. Choosing, moving and attacking
 * are separate powers attached to the same character, while the class itself supplies the
 * animations, the attack radius and the jump action.
 */
#include "characters/monsters/Gecko.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/ZapEventHandler.h"
#include "characters/powers/candy/ChooseCandyTargetEventHandler.h"
#include "characters/powers/moves/MoveDirectlyEventHandler.h"
#include "engine/BoxedString.h"

Gecko* Gecko::create() { return makeAutoreleased<Gecko>(); }

bool Gecko::initCharacter() {
    setName(BoxedString::create("gecko"));
    Cast::catalogue(this, {
                              Cast::alwaysIdle("idle_breathing"),
                              Cast::alwaysIdle("idle_movement"),
                              Cast::health("death", kDead),
                          });
    addPower(HealthChangeEventHandler::create());
    addPower(ChooseCandyTargetEventHandler::create());
    addPower(ChangeEquationEventHandler::create());
    addPower(ZapEventHandler::create());
    // The direct-move power stands where Hypno and Snagon have MoveTowardsTargetEventHandler.
    addPower(MoveDirectlyEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, false);
    return true;
}

BoxedString* Gecko::className() { return BoxedString::create("Gecko"); }

// Only the step is built here, by the shared Cast helper; nothing is run or stored in the class.
ActionStep* Gecko::buildJumpAction() { return Cast::glideToTarget(this); }
