/*
 * Sets up a hypnotising monster entirely from shared parts: two idle animations, one for death and
 * five powers. It overrides no movement hook, so the inherited ones apply when it moves.
 */
#include "characters/monsters/Hypno.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/HypnotiseEventHandler.h"
#include "characters/powers/candy/ChooseCandyTargetEventHandler.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "engine/BoxedString.h"

Hypno* Hypno::create() { return makeAutoreleased<Hypno>(); }

bool Hypno::initCharacter() {
    setName(BoxedString::create("hypno"));
    // Both idles go in under the same role. There is no entry for kWounded or kBadlyWounded, only
    // for kDead.
    Cast::catalogue(this, {
                              Cast::idle("blinking2"),
                              Cast::idle("idle"),
                              Cast::health("death", kDead),
                          });
    addPower(HealthChangeEventHandler::create());
    addPower(ChooseCandyTargetEventHandler::create());
    addPower(MoveTowardsTargetEventHandler::create());
    addPower(ChangeEquationEventHandler::create());
    // The one power that sets this monster apart; the other four are also attached to Dozorevu,
    // Rivuzidi and Razurozad.
    addPower(HypnotiseEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, true);
    return true;
}

BoxedString* Hypno::className() { return BoxedString::create("Hypno"); }
