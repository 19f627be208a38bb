/*
 * Fills a land row record from JSON and interprets its file name and numeric flags on demand.
 */
#include "board/records/LandDetail.h"

#include "app/TessavonJson.h"

bool LandDetail::hasRow() { return file_ && file_->length() > 0 && !file_->equals("null"); }

// A null box or any number but 1, for example 2 or -1, counts as not cut.
bool LandDetail::isBroken() { return isCut_ && isCut_->getValue() == 1; }

bool LandDetail::isFlipped() { return flipX_ && flipX_->getValue() == 1; }

LandDetail* LandDetail::initWithStringError(const json::value& data) {
    setJsonData(data);
    setFile(TessavonJson::getJsonValueAsString(data, "file"));
    setIsCut(TessavonJson::getJsonValueAsInt(data, "isCut"));
    setFlipX(TessavonJson::getJsonValueAsInt(data, "flipX"));
    setValidPositions(TessavonJson::buildIntegerArray(data, "validPositions", AssetNumbers::kCell));
    return this;
}
