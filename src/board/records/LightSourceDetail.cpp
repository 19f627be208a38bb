/*
 * Fills a light record from its JSON object and gives its z index as a plain number.
 */
#include "board/records/LightSourceDetail.h"

#include "app/TessavonJson.h"

// A stored -1 cannot be told apart from a null box here.
int LightSourceDetail::getZIndex() { return z_ ? z_->getValue() : -1; }

LightSourceDetail* LightSourceDetail::initWithStringError(const json::value& data) {
    setJsonData(data);
    setPosition(TessavonJson::buildPositionArray(data, "position", AssetNumbers::kCell));
    setType(TessavonJson::getJsonValueAsString(data, "type"));
    setGroups(TessavonJson::buildStringArray(data, "groups"));
    setZ(TessavonJson::getJsonValueAsInt(data, "zIndex"));
    return this;
}
