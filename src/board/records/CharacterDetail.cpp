/*
 * Fills a character record from one JSON object and answers questions about it. The reader stores
 * each value through the record's own setters, and the query methods later interpret the stored
 * boxes and the position list without going back to the JSON.
 */
#include "board/records/CharacterDetail.h"

#include "app/TessavonJson.h"
#include "board/records/LayerPosition.h"

PointF CharacterDetail::getPointPosition() { return pointOfLayerPosition(position_.get()); }

// Any positive number excludes, so 2 counts here, while isFlipped accepts 1 alone. A null box, 0
// or a negative number such as -1 leaves the enemy in.
bool CharacterDetail::isEnemyExcluded() { return isExcludedEnemy_ && isExcludedEnemy_->getValue() > 0; }

bool CharacterDetail::isFlipped() { return numberToBOOL(flipX_.get()); }

bool CharacterDetail::numberToBOOL(BoxedInteger* number) { return number && number->getValue() == 1; }

CharacterDetail* CharacterDetail::initWithStringError(const json::value& data) {
    setJsonData(data);
    setName(TessavonJson::getJsonValueAsString(data, "name"));
    setType(TessavonJson::getJsonValueAsString(data, "type"));
    setPosition(TessavonJson::buildPositionArray(data, "position", AssetNumbers::kCell));
    setShotsNeeded(TessavonJson::getJsonValueAsInt(data, "shotsNeeded", AssetNumbers::kCount));
    setMovementRange(TessavonJson::getJsonValueAsInt(data, "movementRange", AssetNumbers::kCount));
    setIsAddedToParent(TessavonJson::getJsonValueAsBool(data, "isAddedToParent"));
    setEffects(TessavonJson::buildEffectDetails(TessavonJson::getJsonValue(data, "effects")));
    setState(TessavonJson::getJsonValueAsString(data, "state"));
    setIsExcludedEnemy(TessavonJson::getJsonValueAsInt(data, "isExcludedEnemy"));
    setFlipX(TessavonJson::getJsonValueAsInt(data, "flipX"));
    return this;
}
