/*
 * Reads the wait's range, then adds the per-frame event on which its end can be noticed.
 */
#include "levels/conditions/TimeDelayCondition.h"

#include "app/TessavonJson.h"

void TimeDelayCondition::onPostInitialize() {
    addEvent(kScheduleUpdate);
    // The single "terminateEvent" joins any events listed under "terminateEvents".
    addTerminateEvent(TessavonEnum::getSharedInstance()->stringToGameEventType(getTerminateEvent()));
}

BaseCondition* TimeDelayCondition::initWithStringError(const json::value& data) {
    setTimeRange(TessavonJson::buildIntegerArray(data, "timeRange"));
    return BaseCondition::initWithStringError(data);
}
