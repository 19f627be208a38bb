/*
 * Reads the layer index, then lets BaseAction read the shared keys and return the action.
 */
#include "levels/actions/DestroyLayerAction.h"

#include "app/TessavonJson.h"

BaseAction* DestroyLayerAction::initWithStringError(const json::value& data) {
    setIndex(TessavonJson::getJsonValueAsInt(data, "index"));
    return BaseAction::initWithStringError(data);
}
