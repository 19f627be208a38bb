/*
 * Builds a figure with one always-idle animation and a shot count of one.
 */
#include "characters/figures/TikTokHome.h"

#include "characters/monsters/Cast.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"

TikTokHome* TikTokHome::create() { return makeAutoreleased<TikTokHome>(); }

bool TikTokHome::initCharacter() {
    setName(BoxedString::create("tiktok_home"));
    // The string has to match the skeleton's own spelling; correcting it here alone would no
    // longer name that animation.
    Cast::catalogue(this, {Cast::alwaysIdle("brearhing")});
    onAfterInitShouldAddLightingEffects(false, true);
    setShotsNeeded(BoxedInteger::create(1));
    return true;
}

BoxedString* TikTokHome::className() { return BoxedString::create("TikTokHome"); }
