/*
 * Reads the character, point and layer index of an action, then leaves the shared keys to
 * BaseAction.
 */
#include "levels/actions/BasePositionAction.h"

#include "app/TessavonJson.h"
#include "engine/RefArray.h"

BaseAction* BasePositionAction::initWithStringError(const json::value& data) {
    setCharacter(TessavonJson::getJsonValueAsString(data, "character"));
    setPosition(TessavonJson::buildPositionArray(data, "position"));
    setLayerIndex(TessavonJson::getJsonValueAsInt(data, "layerIndex"));
    return BaseAction::initWithStringError(data);
}

// The null test comes first because an absent "position" leaves no array to count.
bool BasePositionAction::hasPoint() { return getPosition() != nullptr && getPosition()->count() >= 2; }
