/*
 * Sets up a simple walking monster with four powers: health, candy choice, movement and shock.
 * Unlike Dozorevu, which also has three health animations, it gets no equation-changing power.
 */
#include "characters/monsters/TikTok.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/ShockEventHandler.h"
#include "characters/powers/candy/ChooseCandyTargetEventHandler.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"

TikTok* TikTok::create() { return makeAutoreleased<TikTok>(); }

bool TikTok::initCharacter() {
    setName(BoxedString::create("tiktok"));
    // Each health state has its own animation: the right hand for kWounded, the left for
    // kBadlyWounded, then death. Swapping the states would swap the order in which the hands fall.
    Cast::catalogue(this, {
                              Cast::idle("idle"),
                              Cast::health("rt_hand_falling", kWounded),
                              Cast::health("lt_hand_falling", kBadlyWounded),
                              Cast::health("death_animation3", kDead),
                          });
    addPower(HealthChangeEventHandler::create());
    addPower(ChooseCandyTargetEventHandler::create());
    addPower(MoveTowardsTargetEventHandler::create());
    addPower(ShockEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, true);
    // One shot, where Dozorevu, Platos, Razurozad, Rivuzidi and Vidavir are set to 2.
    setShotsNeeded(BoxedInteger::create(1));
    return true;
}

BoxedString* TikTok::className() { return BoxedString::create("TikTok"); }
