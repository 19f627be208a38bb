/*
 * Sets up a stinging monster from five powers and three animations, with no movement hooks or
 * attack radius of its own. Whatever it does beyond the inherited behaviour comes from the powers
 * attached in initCharacter().
 */
#include "characters/monsters/Rivuzidi.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/StingEventHandler.h"
#include "characters/powers/candy/ChooseCandyTargetEventHandler.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"

Rivuzidi* Rivuzidi::create() { return makeAutoreleased<Rivuzidi>(); }

bool Rivuzidi::initCharacter() {
    setName(BoxedString::create("rivuzidi"));
    // "player_attack_3" goes in through own(), so it is neither one of the idles nor bound to a
    // health state. Listing it as an idle would mix it with "idle-2".
    Cast::catalogue(this, {
                              Cast::idle("idle-2"),
                              Cast::own("player_attack_3"),
                              Cast::health("death", kDead),
                          });
    addPower(StingEventHandler::create());
    addPower(ChooseCandyTargetEventHandler::create());
    addPower(MoveTowardsTargetEventHandler::create());
    addPower(ChangeEquationEventHandler::create());
    addPower(HealthChangeEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, true);
    // The count is boxed because the setter takes an object, not a plain int.
    setShotsNeeded(BoxedInteger::create(2));
    return true;
}

BoxedString* Rivuzidi::className() { return BoxedString::create("Rivuzidi"); }
