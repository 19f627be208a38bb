/*
 * Assembles the fly: two idles that can always play, a death animation and five powers covering
 * health, flight, equation changes and two attacks. After the after-init hook it shifts the
 * drawing position by an amount taken from the window. There are no movement hooks here, so its
 * fluttering idles carry it through each hop.
 */
#include "characters/monsters/DarkFly.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/FlyPushEventHandler.h"
#include "characters/powers/attacks/FlyStingEventHandler.h"
#include "characters/powers/moves/FlyRandomlyEventHandler.h"
#include "engine/BoxedString.h"

DarkFly* DarkFly::create() { return makeAutoreleased<DarkFly>(); }

bool DarkFly::initCharacter() { return initCharacterWithState(kDoingMagic); }

// The parameter is unnamed because each state builds the same fly.
bool DarkFly::initCharacterWithState(MagicianState) {
    setName(BoxedString::create("dark_fly_minion"));
    Cast::catalogue(this, {
                              Cast::alwaysIdle("wings_fluttering"),
                              Cast::alwaysIdle("tongue_in_out"),
                              Cast::health("death", kDead),
                          });
    addPower(HealthChangeEventHandler::create());
    addPower(FlyRandomlyEventHandler::create());
    addPower(ChangeEquationEventHandler::create());
    addPower(FlyPushEventHandler::create());
    addPower(FlyStingEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, true);
    const SizeF window = getSzWin();
    // Both offsets scale with the window's width, even the vertical one: a width of 1600 gives
    // (20, 16).
    setPositionAdjustment(PointF(window.width / 80.0f, window.width / 100.0f));
    return true;
}

BoxedString* DarkFly::className() { return BoxedString::create("DarkFly"); }
