/*
 * Builds the whole record tree of a layer from one JSON object: the world, the rewind cell and the
 * power-up names are read by key, while each list of nested objects is fetched first and handed to
 * its own builder.
 */
#include "board/records/LayerDetail.h"

#include "app/TessavonJson.h"

LayerDetail* LayerDetail::initWithStringError(const json::value& data) {
    setJsonData(data);
    setWorld(TessavonJson::getJsonValueAsString(data, "world"));
    setRewindPosition(TessavonJson::buildPositionArray(data, "rewindPosition", AssetNumbers::kCell));
    setCharacters(TessavonJson::buildCharacterDetails(TessavonJson::getJsonValue(data, "characters")));
    setLands(TessavonJson::buildLandDetails(TessavonJson::getJsonValue(data, "lands")));
    setConsumables(TessavonJson::buildConsumableDetails(TessavonJson::getJsonValue(data, "consumables")));
    setLights(TessavonJson::buildLightDetails(TessavonJson::getJsonValue(data, "lights")));
    setPowerUpTypes(TessavonJson::buildStringArray(data, "powerUpTypes"));
    return this;
}
