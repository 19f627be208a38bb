/*
 * Reads the index of the layer, then lets BaseAction read the shared keys and return the action.
 */
#include "levels/actions/InitializeLayerAction.h"

#include "app/TessavonJson.h"

BaseAction* InitializeLayerAction::initWithStringError(const json::value& data) {
    setIndex(TessavonJson::getJsonValueAsInt(data, "index"));
    return BaseAction::initWithStringError(data);
}
