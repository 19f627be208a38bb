/*
 * Adds the touch event to those read from the file.
 */
#include "levels/conditions/TouchCondition.h"

void TouchCondition::onPostInitialize() { addEvent(kTouchBegan); }
