/*
 * Reads a layer summary from JSON and converts its direction between text and enum through the
 * shared TessavonEnum.
 */
#include "board/records/LayerSummary.h"

#include "app/TessavonJson.h"

BoxedString* LayerSummary::JSONObjectForDirection() {
    return TessavonEnum::getSharedInstance()->directionToString(direction_);
}

void LayerSummary::setDirectionWithNSString(BoxedString* name) {
    setDirection(TessavonEnum::getSharedInstance()->stringToDirection(name));
}

LayerSummary* LayerSummary::initWithStringError(const json::value& data) {
    setJsonData(data);
    setType(TessavonJson::getJsonValueAsString(data, "type"));
    setName(TessavonJson::getJsonValueAsString(data, "name"));
    // The direction takes the text setter because the record stores the enum value, not the text.
    setDirectionWithNSString(TessavonJson::getJsonValueAsString(data, "direction"));
    return this;
}
