/*
 * Takes everything but its creation and class name from BasePowerUp.
 */
#include "characters/powerups/NoPowerUp.h"

#include "engine/BoxedString.h"

NoPowerUp* NoPowerUp::create() { return makeAutoreleased<NoPowerUp>(); }

BoxedString* NoPowerUp::getClassName() { return BoxedString::create("NoPowerUp"); }
