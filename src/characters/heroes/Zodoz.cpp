/*
 * Builds the hero through Doze's own setup, passing the "zodoz" name and state 0 unless the caller
 * picks another.
 */
#include "characters/heroes/Zodoz.h"

#include "engine/BoxedString.h"

Zodoz* Zodoz::create() { return makeAutoreleased<Zodoz>(); }

bool Zodoz::initCharacter() { return initCharacter(0); }
bool Zodoz::initCharacter(int state) { return Doze::initCharacterWithName(state, BoxedString::create("zodoz")); }
BoxedString* Zodoz::className() { return BoxedString::create("Zodoz"); }
