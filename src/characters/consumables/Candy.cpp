/*
 * Makes plain candies, autoreleased and still needing an init call.
 */
#include "characters/consumables/Candy.h"

Candy* Candy::create() { return makeAutoreleased<Candy>(); }
