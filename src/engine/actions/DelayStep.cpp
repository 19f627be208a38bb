/*
 * Builds and copies a timed step without its own update, so only its duration matters.
 */
#include "engine/actions/DelayStep.h"

DelayStep* DelayStep::create(float duration) { return makeAutoreleased<DelayStep>(duration); }

ActionStep* DelayStep::clone() const { return create(getDuration()); }
