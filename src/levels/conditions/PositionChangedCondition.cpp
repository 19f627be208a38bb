/*
 * Reads the character to watch, then adds a per-frame test event and the terminate event.
 */
#include "levels/conditions/PositionChangedCondition.h"

#include "app/TessavonJson.h"

void PositionChangedCondition::onPostInitialize() {
    addEvent(kScheduleUpdate);
    // Needs "terminateEvent" to have been read already, and adds to "terminateEvents" rather than
    // replacing it.
    addTerminateEvent(TessavonEnum::getSharedInstance()->stringToGameEventType(getTerminateEvent()));
}

BaseCondition* PositionChangedCondition::initWithStringError(const json::value& data) {
    setCharacter(TessavonJson::getJsonValueAsString(data, "character"));
    return BaseCondition::initWithStringError(data);
}
