/*
 * Reads the optional target point and its layer, then lets BaseAction read the shared keys and
 * return the action.
 */
#include "levels/actions/UpdateViewPortAction.h"

#include "app/TessavonJson.h"

BaseAction* UpdateViewPortAction::initWithStringError(const json::value& data) {
    setPosition(TessavonJson::buildPositionArray(data, "position"));
    setLayerIndex(TessavonJson::getJsonValueAsInt(data, "layerIndex"));
    return BaseAction::initWithStringError(data);
}
