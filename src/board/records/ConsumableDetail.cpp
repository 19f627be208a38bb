/*
 * Builds a consumable record from JSON, then tells from the stored values whether it lacks an
 * equation and which cell belongs to a given index.
 */
#include "board/records/ConsumableDetail.h"

#include "app/TessavonJson.h"
#include "board/records/LayerPosition.h"

bool ConsumableDetail::isWithoutEquation() { return !isWithEquation_ || isWithEquation_->getValue() == 0; }

PointF ConsumableDetail::getPositionAtIndex(int index) {
    // A negative index is refused before the cast below, because -1 as std::size_t would turn into
    // a huge index.
    if (!positions_ || index < 0) return PointF();
    return pointOfLayerPosition(positions_->atAs<RefArray>(static_cast<std::size_t>(index)));
}

ConsumableDetail* ConsumableDetail::initWithStringError(const json::value& data) {
    setJsonData(data);
    setPositions(TessavonJson::buildPositionsArray(TessavonJson::getJsonValue(data, "positions"), AssetNumbers::kCell));
    setIsWithEquation(TessavonJson::getJsonValueAsInt(data, "isWithEquation"));
    setCorrectAnswerCount(TessavonJson::getJsonValueAsInt(data, "correctAnswerCount", AssetNumbers::kCount));
    setType(TessavonJson::getJsonValueAsString(data, "type"));
    setEffects(TessavonJson::buildEffectDetails(TessavonJson::getJsonValue(data, "effects")));
    setGlow(TessavonJson::getJsonValueAsString(data, "glow"));
    return this;
}
