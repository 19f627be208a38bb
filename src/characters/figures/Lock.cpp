/*
 * Builds the lock figure, giving it a name, its death animation and the power that handles health
 * changes before the closing set-up call.
 */
#include "characters/figures/Lock.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "engine/BoxedString.h"

Lock* Lock::create() { return makeAutoreleased<Lock>(); }

bool Lock::initCharacter() {
    setName(BoxedString::create("lock"));
    Cast::catalogue(this, {Cast::health("open_lock", kDead)});
    addPower(HealthChangeEventHandler::create());
    onAfterInit(false);
    return true;
}

BoxedString* Lock::className() { return BoxedString::create("Lock"); }
