/*
 * Fills a LevelDetail from parsed JSON, keeping the whole document first and then the members read
 * from it, so an error part way leaves the earlier ones set.
 */
#include "levels/LevelDetail.h"

#include "app/TessavonJson.h"
#include "levels/AsciiLetters.h"

namespace {
const char* const kDefaultHeroName = "Doze";
}  // namespace

bool LevelDetail::isDesignMode() {
    // The null test comes first because designMode_ stays empty after the limited initialiser,
    // which never sets it.
    return designMode_ && lowerAsciiLetters(designMode_->text()) == "true";
}

LevelDetail* LevelDetail::initWithLimitedJSON(const json::value& data) {
    setJsonData(data);
    setWorld(TessavonJson::getJsonValueAsString(data, "world"));
    setMusic(TessavonJson::getJsonValueAsString(data, "music"));
    setConditionActionPairs(TessavonJson::buildConditionActionPairs(TessavonJson::getJsonValue(data, "conditionActionPairs")));
    return this;
}

LevelDetail* LevelDetail::initWithJSON(const json::value& data) {
    setJsonData(data);
    setName(TessavonJson::getJsonValueAsString(data, "name"));
    BoxedString* hero = TessavonJson::getJsonValueAsString(data, "heroName");
    // Only the text "null" is replaced: it gives "Doze", while a name such as "Zavo" is kept.
    setHeroName(hero->equals("null") ? BoxedString::create(kDefaultHeroName) : hero);
    setDesignMode(TessavonJson::getJsonValueAsString(data, "designMode"));
    setWorld(TessavonJson::getJsonValueAsString(data, "world"));
    setMusic(TessavonJson::getJsonValueAsString(data, "music"));
    setLayers(TessavonJson::buildLayerSummariesFor(TessavonJson::getJsonValue(data, "layers")));
    setConditionActionPairs(TessavonJson::buildConditionActionPairs(TessavonJson::getJsonValue(data, "conditionActionPairs")));
    return this;
}
