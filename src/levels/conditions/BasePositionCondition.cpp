/*
 * Reads a character, position and layer index before the shared condition keys, and adds the event
 * that triggers the test once reading is done.
 */
#include "levels/conditions/BasePositionCondition.h"

#include "app/TessavonJson.h"

void BasePositionCondition::onPostInitialize() { addEvent(kPositionChanged); }

BaseCondition* BasePositionCondition::initWithStringError(const json::value& data) {
    setCharacter(TessavonJson::getJsonValueAsString(data, "character"));
    setPosition(TessavonJson::buildPositionArray(data, "position"));
    setLayerIndex(TessavonJson::getJsonValueAsInt(data, "layerIndex"));
    return BaseCondition::initWithStringError(data);
}
