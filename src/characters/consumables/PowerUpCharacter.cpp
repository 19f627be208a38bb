/*
 * Sets up a skeleton figure in a fixed order: the name first, then an idle animation that can
 * always play, then the base class's closing step without lighting effects.
 */
#include "characters/consumables/PowerUpCharacter.h"

#include "engine/BoxedString.h"

PowerUpCharacter* PowerUpCharacter::create() { return makeAutoreleased<PowerUpCharacter>(); }

bool PowerUpCharacter::initPowerUpCharacter(BoxedString* name) {
    setName(name);
    addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus(kAnimation, true, kIdleAnimation, kHealthy);
    onAfterInitShouldAddLightingEffects(false, false);
    return true;
}

BoxedString* PowerUpCharacter::className() { return BoxedString::create("PowerUpCharacter"); }
