/*
 * Builds fade-in actions; a copy carries over only the duration.
 */
#include "engine/actions/FadeInStep.h"

FadeInStep* FadeInStep::create(float duration) { return makeAutoreleased<FadeInStep>(duration); }

ActionStep* FadeInStep::clone() const { return create(getDuration()); }
