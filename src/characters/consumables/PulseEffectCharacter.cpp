/*
 * Sets up a skeleton figure whose name also selects its files. initEffectCharacter() therefore
 * stores the name before it adds the animation, as getLookupPath() builds both paths from it.
 */
#include "characters/consumables/PulseEffectCharacter.h"

#include "engine/BoxedString.h"
#include "engine/RefArray.h"

PulseEffectCharacter* PulseEffectCharacter::create() { return makeAutoreleased<PulseEffectCharacter>(); }

bool PulseEffectCharacter::initEffectCharacter(BoxedString* colour) {
    setName(colour);
    addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus(kAnimation, true, kIdleAnimation, kHealthy);
    onAfterInitShouldAddLightingEffects(false, false);
    return true;
}

RefArray* PulseEffectCharacter::getLookupPath(bool) {
    // The name "red" gives "effects/red/red_effects.json" and the matching ".atlas". The fallback
    // keeps a null pointer away from the %s format.
    const char* colour = getName() != nullptr ? getName()->cText() : "";
    return RefArray::createWith({BoxedString::format("effects/%s/%s_effects.json", colour, colour),
                                 BoxedString::format("effects/%s/%s_effects.atlas", colour, colour)});
}

BoxedString* PulseEffectCharacter::className() { return BoxedString::create("PulseEffectCharacter"); }
