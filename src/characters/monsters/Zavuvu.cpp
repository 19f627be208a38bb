/*
 * Sets up a character that is either free or tied; all three initCharacter() forms end in the one
 * that takes a ZavuvuState.
 */
#include "characters/monsters/Zavuvu.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "engine/BoxedString.h"

Zavuvu* Zavuvu::create() { return makeAutoreleased<Zavuvu>(); }

bool Zavuvu::initCharacter() { return initCharacter(kZavuvuFree); }
// The cast checks no range: any number other than kZavuvuFree gives the "tied" idle.
bool Zavuvu::initCharacter(int state) { return initCharacter(static_cast<ZavuvuState>(state)); }

bool Zavuvu::initCharacter(ZavuvuState state) {
    state_ = state;
    setName(BoxedString::create("zavuvu"));
    Cast::catalogue(this, {Cast::idle(state != kZavuvuFree ? "tied" : "idle"), Cast::alwaysIdle("blinking")});
    addPower(MoveTowardsTargetEventHandler::create());
    onAfterInit(true);
    return true;
}

BoxedString* Zavuvu::className() { return BoxedString::create("Zavuvu"); }
