/*
 * Sets up a monster with its own movement power and a tail sting, and ties its walk to the loop
 * "walk_cycle". The sideways hook starts that loop, and both the stop hook and the upward hook end
 * it, so the name must stay the same in all three.
 */
#include "characters/monsters/Platos.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/TailStingEventHandler.h"
#include "characters/powers/candy/ChooseCandyTargetEventHandler.h"
#include "characters/powers/moves/PlatosMoveEventHandler.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"

Platos* Platos::create() { return makeAutoreleased<Platos>(); }

bool Platos::initCharacter() {
    setName(BoxedString::create("platos"));
    Cast::catalogue(this, {
                              Cast::idle("idle"),
                              Cast::health("death_2", kDead),
                          });
    addPower(HealthChangeEventHandler::create());
    addPower(ChooseCandyTargetEventHandler::create());
    addPower(PlatosMoveEventHandler::create());
    addPower(ChangeEquationEventHandler::create());
    addPower(TailStingEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, true);
    setShotsNeeded(BoxedInteger::create(2));
    return true;
}

BoxedString* Platos::className() { return BoxedString::create("Platos"); }

void Platos::stopMovingSideways() { stopAnimation("walk_cycle"); }

// Going up has no loop of its own: the walk is ended and the idles are started again, so the
// monster doesn't walk on the spot while it rises.
void Platos::onAboutToMoveUp() {
    stopAnimation("walk_cycle");
    startIdleAnimations();
}

void Platos::onAboutToMoveSideways() { playAnimationLoop("walk_cycle", false); }

// Plays the animation catalogued for kDead, but by its name and not through the catalogue; change
// the two names together.
void Platos::dieNow() { stopOtherAnimationsAndStartLoop("death_2", false); }
