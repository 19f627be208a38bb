/*
 * Assembles a short-lived projectile with one idle animation and two powers, the first moving it
 * and checking for collisions, the second delivering the shock.
 */
#include "characters/monsters/DarkFlySting.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/attacks/ShockEventHandler.h"
#include "characters/powers/moves/MoveAndCheckCollisionEventHandler.h"
#include "engine/BoxedString.h"

DarkFlySting* DarkFlySting::create() { return makeAutoreleased<DarkFlySting>(); }

bool DarkFlySting::initCharacter() {
    setName(BoxedString::create("darkflySting"));
    Cast::catalogue(this, {Cast::idle("animation")});
    addPower(MoveAndCheckCollisionEventHandler::create());
    addPower(ShockEventHandler::create());
    // Uses the plain after-init hook, which takes no lighting argument, unlike the fly's setup.
    onAfterInit(false);
    return true;
}

BoxedString* DarkFlySting::className() { return BoxedString::create("DarkFlySting"); }
