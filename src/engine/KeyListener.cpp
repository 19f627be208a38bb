/*
 * Builds key listeners for the autorelease pool; their callbacks start empty.
 */
#include "engine/KeyListener.h"

KeyListener* KeyListener::create() { return makeAutoreleased<KeyListener>(); }
