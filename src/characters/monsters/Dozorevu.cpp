/*
 * Sets up a punching monster as a mix of data and ready-made powers. initCharacter() names the
 * skeleton, sorts its animations by role and attaches five event handlers. The class keeps no
 * logic or fields of its own, so a change of behaviour is a change of the powers attached here.
 */
#include "characters/monsters/Dozorevu.h"

#include "app/TessavonUtil.h"
#include "characters/monsters/Cast.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/PunchEventHandler.h"
#include "characters/powers/candy/ChooseCandyTargetEventHandler.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"

Dozorevu* Dozorevu::create() { return makeAutoreleased<Dozorevu>(); }

bool Dozorevu::initCharacter() {
    setName(BoxedString::create("dozorevu"));
    // One idle and one animation for each of the three health states. The names are plain strings,
    // so they must match the skeleton's animations exactly.
    Cast::catalogue(this, {
                              Cast::idle("idle"),
                              Cast::health("rt_hand_fall", kWounded),
                              Cast::health("lt_hand_fall", kBadlyWounded),
                              Cast::health("death3", kDead),
                          });
    addPower(PunchEventHandler::create());
    addPower(ChooseCandyTargetEventHandler::create());
    addPower(MoveTowardsTargetEventHandler::create());
    addPower(ChangeEquationEventHandler::create());
    addPower(HealthChangeEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, true);
    setShotsNeeded(BoxedInteger::create(2));
    return true;
}

BoxedString* Dozorevu::className() { return BoxedString::create("Dozorevu"); }

// The size is given in units (0.3125 is 5/16 of one) and goes through the shared TessavonUtil to
// become a font size.
int Dozorevu::fontSize() { return TessavonUtil::getSharedInstance()->unitToFontSize(0.3125f); }
