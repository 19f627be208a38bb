/*
 * Reads the character to follow, then adds a per-frame test event and the terminate event.
 */
#include "levels/conditions/ViewPortCondition.h"

#include "app/TessavonJson.h"

void ViewPortCondition::onPostInitialize() {
    addEvent(kScheduleUpdate);
    // Runs after reading, since the name it converts comes from the file.
    addTerminateEvent(TessavonEnum::getSharedInstance()->stringToGameEventType(getTerminateEvent()));
}

BaseCondition* ViewPortCondition::initWithStringError(const json::value& data) {
    setCharacter(TessavonJson::getJsonValueAsString(data, "character"));
    return BaseCondition::initWithStringError(data);
}
