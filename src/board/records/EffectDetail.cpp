/*
 * Fills an effect record from its JSON object through the setters and compares its type with one
 * fixed name.
 */
#include "board/records/EffectDetail.h"

#include "app/TessavonJson.h"

// A record without a type is not a light.
bool EffectDetail::isOfTypeLight() { return type_ && type_->equals("Light"); }

EffectDetail* EffectDetail::initWithStringError(const json::value& data) {
    setJsonData(data);
    setType(TessavonJson::getJsonValueAsString(data, "type"));
    setNormalFileName(TessavonJson::getJsonValueAsString(data, "normalFileName"));
    setGroups(TessavonJson::buildStringArray(data, "groups"));
    return this;
}
