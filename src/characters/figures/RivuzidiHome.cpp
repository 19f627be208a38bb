/*
 * Builds a figure with three always-idle animations, catalogued before the set-up call, and a shot
 * count of two.
 */
#include "characters/figures/RivuzidiHome.h"

#include "characters/monsters/Cast.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"

RivuzidiHome* RivuzidiHome::create() { return makeAutoreleased<RivuzidiHome>(); }

bool RivuzidiHome::initCharacter() {
    setName(BoxedString::create("rivuzidi_home"));
    Cast::catalogue(this,
                    {Cast::alwaysIdle("hands_moving"), Cast::alwaysIdle("blinking"), Cast::alwaysIdle("breathing")});
    onAfterInitShouldAddLightingEffects(false, true);
    setShotsNeeded(BoxedInteger::create(2));
    // Reached after every step above has run, so false does not mean that the set-up stopped
    // early.
    return false;
}

BoxedString* RivuzidiHome::className() { return BoxedString::create("RivuzidiHome"); }
