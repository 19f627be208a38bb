/*
 * Sets up a monster whose special power flips land instead of striking. Candy choice and movement
 * are the same shared powers that Hypno uses, and the class adds no movement hooks.
 */
#include "characters/monsters/Vidavir.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/FlipLandEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/candy/ChooseCandyTargetEventHandler.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"

Vidavir* Vidavir::create() { return makeAutoreleased<Vidavir>(); }

bool Vidavir::initCharacter() {
    setName(BoxedString::create("vidavir"));
    Cast::catalogue(this, {
                              Cast::idle("idle"),
                              Cast::health("death", kDead),
                          });
    addPower(HealthChangeEventHandler::create());
    addPower(ChangeEquationEventHandler::create());
    // Goes with the attack radius in the header, which is 0 along x and 1 along y: it reaches up
    // and down, where Hypno's (1, 0) reaches sideways.
    addPower(FlipLandEventHandler::create());
    addPower(ChooseCandyTargetEventHandler::create());
    addPower(MoveTowardsTargetEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, true);
    setShotsNeeded(BoxedInteger::create(2));
    return true;
}

BoxedString* Vidavir::className() { return BoxedString::create("Vidavir"); }
