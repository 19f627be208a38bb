/*
 * Adds the per-frame event to those read from the file.
 */
#include "levels/conditions/CannotProceedCondition.h"

void CannotProceedCondition::onPostInitialize() { addEvent(kScheduleUpdate); }
