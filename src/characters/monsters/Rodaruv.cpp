/*
 * Sets up a monster that grows instead of walking. It has neither a candy-choosing power nor
 * MoveTowardsTargetEventHandler, so no candy target is picked for it here.
 */
#include "characters/monsters/Rodaruv.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/RodaruvAttackEventHandler.h"
#include "characters/powers/moves/GrowRandomlyEventHandler.h"
#include "engine/BoxedString.h"

Rodaruv* Rodaruv::create() { return makeAutoreleased<Rodaruv>(); }

bool Rodaruv::initCharacter() {
    setName(BoxedString::create("rodaruv"));
    Cast::catalogue(this, {
                              Cast::idle("idle"),
                              Cast::health("death_2", kDead),
                          });
    addPower(HealthChangeEventHandler::create());
    // Takes the place of a movement power; the attack is a separate power, and its reach is the
    // radius of 1 along x set in the header.
    addPower(GrowRandomlyEventHandler::create());
    addPower(ChangeEquationEventHandler::create());
    addPower(RodaruvAttackEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, true);
    return true;
}

BoxedString* Rodaruv::className() { return BoxedString::create("Rodaruv"); }
