/*
 * Builds fade-out actions; a copy carries over only the duration.
 */
#include "engine/actions/FadeOutStep.h"

FadeOutStep* FadeOutStep::create(float duration) { return makeAutoreleased<FadeOutStep>(duration); }

ActionStep* FadeOutStep::clone() const { return create(getDuration()); }
