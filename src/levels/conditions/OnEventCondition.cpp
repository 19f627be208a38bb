/*
 * Turns the event name read from the file into a number, so reading must come first.
 */
#include "levels/conditions/OnEventCondition.h"

void OnEventCondition::onPostInitialize() {
    addEvent(TessavonEnum::getSharedInstance()->stringToGameEventType(getEventName()));
}
