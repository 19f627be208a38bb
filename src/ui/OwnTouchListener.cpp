/*
 * Forwards to TouchListener::drop; callers need only a forward declaration.
 */
#include "ui/OwnTouchListener.h"

#include "engine/TouchListener.h"

void OwnTouchListener::drop(TouchListener*& slot) { TouchListener::drop(slot); }
