/*
 * Reads level and layer files and turns parsed JSON into boxed values, lists and records. The two
 * file readers go through getJsonString, parse the text and hand the result to a record, and they
 * are the place where JSON errors are caught and logged. The typed getters and list builders look
 * members up through memberOf, so an absent member becomes a default while a wrong kind raises up
 * to the caller. No parsed data is kept between calls.
 */
#include "app/TessavonJson.h"

#include "app/CLSLOG.h"
#include "board/records/CharacterDetail.h"
#include "board/records/ConsumableDetail.h"
#include "board/records/EffectDetail.h"
#include "board/records/LandDetail.h"
#include "board/records/LayerDetail.h"
#include "board/records/LayerSummary.h"
#include "board/records/LightSourceDetail.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/FileAccess.h"
#include "engine/RefArray.h"
#include "levels/LevelDetail.h"
#include "levels/rules/ConditionActionPair.h"

namespace {

// Not retained here, so the pool may free the object; the destructor clears the pointer to keep it
// from dangling.
TessavonJson* sharedInstance = nullptr;

// The member, or null when the value is not an object or lacks it.
const json::value* memberOf(const json::value& value, const std::string& key) {
    // The kind is checked first because as_object raises on anything else. The pointer leads into
    // the caller's value and is good only as long as that value lives.
    return value.is_object() ? value.as_object().find(key) : nullptr;
}

// An array member, or null.
const json::value* arrayMemberOf(const json::value& value, const std::string& key) {
    // A member of another kind is treated like a missing one, so the list builders give an empty
    // list instead of raising.
    const json::value* member = memberOf(value, key);
    return (member && member->is_array()) ? member : nullptr;
}

// One Record per element of an array value, each read from its own copy.
template <class Record>
RefArray* buildRecords(const json::value& value) {
    RefArray* result = RefArray::create();
    if (!value.is_array()) return result;
    for (const json::value& element : value.as_array()) {
        Record* record = makeAutoreleased<Record>();
        // The list receives what initWithStringError returns, not the record as made. If one
        // element raises, the whole list is lost: an error in the third of five elements leaves
        // the caller with none.
        result->append(record->initWithStringError(json::value(element)));
    }
    return result;
}

}  // namespace

TessavonJson* TessavonJson::getSharedInstance() {
    if (sharedInstance == nullptr) sharedInstance = makeAutoreleased<TessavonJson>();
    return sharedInstance;
}

TessavonJson::~TessavonJson() {
    // The constructor is public, so other instances can exist; only the shared one may clear the
    // pointer.
    if (sharedInstance == this) sharedInstance = nullptr;
}

bool TessavonJson::init() { return true; }

// A null name reads as "", which asks for "flat-levels/.json". An unreadable file arrives as empty
// text, which is not valid JSON, so it ends in the same catch as a syntax error.
LayerDetail* TessavonJson::buildLayerDetailFor(BoxedString* layerName) {
    const std::string name = layerName ? layerName->text() : std::string();
    BoxedString* text = getJsonString(BoxedString::create("flat-levels/" + name));
    LayerDetail* detail = makeAutoreleased<LayerDetail>();
    try {
        // Parsing and filling the record share one try, so a wrong kind deep inside the layer also
        // gives null and never a half-filled record.
        return detail->initWithStringError(json::parse(text->text()));
    } catch (const json::exception& error) {
        CLSLOG("Layer file flat-levels/%s.json cannot be read: %s", name.c_str(), error.what());
        return nullptr;
    }
}

LevelDetail* TessavonJson::buildSceneDetailForScene(BoxedString* levelName) {
    const std::string name = levelName ? levelName->text() : std::string();
    const std::string commonName = "Common";
    // Tracks which of the two files is being read, so the log line in the catch names the right
    // one.
    std::string reading = name;
    try {
        LevelDetail* level = makeAutoreleased<LevelDetail>();
        // The level is read completely before Common is opened; a broken level file is therefore
        // the one reported even when both are broken.
        level->initWithJSON(json::parse(getJsonString(BoxedString::create("flat-levels/" + name))->text()));
        reading = commonName;
        LevelDetail* common = makeAutoreleased<LevelDetail>();
        common->initWithLimitedJSON(json::parse(getJsonString(BoxedString::create("flat-levels/" + commonName))->text()));
        // A new list is filled, so the lists the two records hold are not appended to. With 3
        // level rules and 2 common ones, the level's stay at 0 to 2 and the common ones follow at
        // 3 and 4.
        RefArray* rules = RefArray::create();
        rules->appendAll(level->getConditionActionPairs());
        rules->appendAll(common->getConditionActionPairs());
        level->setConditionActionPairs(rules);
        return level;
    } catch (const json::exception& error) {
        CLSLOG("Level file flat-levels/%s.json cannot be read: %s", reading.c_str(), error.what());
        return nullptr;
    }
}

BoxedString* TessavonJson::getJsonString(BoxedString* name) {
    const std::string fileName = (name ? name->text() : std::string()) + ".json";
    return BoxedString::create(FileAccess::getInstance()->getStringFromFile(fileName));
}

BoxedString* TessavonJson::getJsonValueAsString(const json::value& value, const std::string& key) {
    const json::value* member = memberOf(value, key);
    // An absent member and a JSON null both come back as the text "null", so the caller cannot
    // tell them apart. The result is a BoxedString in either case, not a null pointer.
    return BoxedString::create(member ? member->text() : std::string("null"));
}

BoxedInteger* TessavonJson::getJsonValueAsInt(const json::value& value, const std::string& key) {
    const json::value* member = memberOf(value, key);
    // A stored -1 looks the same as a missing member.
    return BoxedInteger::create(member ? member->as_int() : -1);
}

BoxedInteger* TessavonJson::getJsonValueAsInt(const json::value& value, const std::string& key,
                                             const AssetNumbers::Range& range) {
    const json::value* member = memberOf(value, key);
    // The range is applied only to a member that is there, so -1 for a missing one comes back even
    // when the range does not include it.
    return BoxedInteger::create(member ? AssetNumbers::toInt(*member, range, key) : -1);
}

BoxedInteger* TessavonJson::getJsonValueAsIntOrBool(const json::value& value, const std::string& key) {
    const json::value* member = memberOf(value, key);
    if (member == nullptr) return BoxedInteger::create(-1);
    // Booleans must be handled before as_int, which raises on them.
    if (member->is_bool()) return BoxedInteger::create(member->text() == "true" ? 1 : 0);
    return BoxedInteger::create(member->as_int());
}

bool TessavonJson::getJsonValueAsBool(const json::value& value, const std::string& key) {
    const json::value* member = memberOf(value, key);
    return member ? member->as_bool() : false;
}

json::value TessavonJson::getJsonValue(const json::value& value, const std::string& key) {
    // Kind string selects the empty value as the default for an absent member.
    return getJsonValue(value, key, json::value::kind::string);
}

json::value TessavonJson::getJsonValue(const json::value& value, const std::string& key, json::value::kind kind) {
    const json::value* member = memberOf(value, key);
    // Returns a copy, so the result stays usable after the value it was read from is gone.
    if (member) return *member;
    return kind == json::value::kind::number ? json::value(-1) : json::value();
}

RefArray* TessavonJson::buildStringArray(const json::value& value, const std::string& key) {
    RefArray* result = RefArray::create();
    if (const json::value* list = arrayMemberOf(value, key)) {
        // Elements need not be strings: [1, "a"] gives "1" and "a".
        for (const json::value& element : list->as_array()) result->append(BoxedString::create(element.text()));
    }
    return result;
}

RefArray* TessavonJson::buildIntegerArray(const json::value& value, const std::string& key) {
    RefArray* result = RefArray::create();
    if (const json::value* list = arrayMemberOf(value, key)) {
        // One element that is not a number raises and no list is returned.
        for (const json::value& element : list->as_array()) result->append(BoxedInteger::create(element.as_int()));
    }
    return result;
}

RefArray* TessavonJson::buildIntegerArray(const json::value& value, const std::string& key,
                                         const AssetNumbers::Range& range) {
    RefArray* result = RefArray::create();
    if (const json::value* list = arrayMemberOf(value, key)) {
        for (const json::value& element : list->as_array()) {
            // Each element is checked on its own, and a refused one ends the whole read.
            result->append(BoxedInteger::create(AssetNumbers::toInt(element, range, key)));
        }
    }
    return result;
}

RefArray* TessavonJson::buildPositionArray(const json::value& value) {
    return buildPositionArray(value, AssetNumbers::kPosition);
}

RefArray* TessavonJson::buildPositionArray(const json::value& value, const AssetNumbers::Range& range) {
    RefArray* result = RefArray::create();
    if (!value.is_array()) return result;
    // Both coordinates are read before either is appended, so the list holds two numbers or none.
    // [3, 4.5, 9] gives 3.0 and 4.5 and ignores the rest; [3] raises because the second element is
    // missing.
    const float x = AssetNumbers::toFloat(value[std::size_t{0}], range, "position");
    const float y = AssetNumbers::toFloat(value[std::size_t{1}], range, "position");
    result->append(BoxedFloat::create(x));
    result->append(BoxedFloat::create(y));
    return result;
}

RefArray* TessavonJson::buildPositionArray(const json::value& value, const std::string& key) {
    return buildPositionArray(value, key, AssetNumbers::kPosition);
}

RefArray* TessavonJson::buildPositionArray(const json::value& value, const std::string& key,
                                          const AssetNumbers::Range& range) {
    const json::value* list = arrayMemberOf(value, key);
    // A missing key gives an empty list, not two zeros, so callers must check before reading x and
    // y.
    return list ? buildPositionArray(*list, range) : RefArray::create();
}

RefArray* TessavonJson::buildPositionsArray(const json::value& value) {
    return buildPositionsArray(value, AssetNumbers::kPosition);
}

RefArray* TessavonJson::buildPositionsArray(const json::value& value, const AssetNumbers::Range& range) {
    RefArray* result = RefArray::create();
    if (!value.is_array()) return result;
    // An element that is not an array still takes its place as an empty list, which keeps indexes
    // aligned: [[1,2], 5, [3,4]] gives three entries with the middle one empty.
    for (const json::value& element : value.as_array()) result->append(buildPositionArray(element, range));
    return result;
}

RefArray* TessavonJson::buildLayerSummariesFor(const json::value& value) { return buildRecords<LayerSummary>(value); }

RefArray* TessavonJson::buildConditionActionPairs(const json::value& value) {
    // Unlike the record lists that fall back to defaults, one malformed rule here raises, and
    // through buildSceneDetailForScene that costs the whole level.
    return buildRecords<ConditionActionPair>(value);
}

RefArray* TessavonJson::buildCharacterDetails(const json::value& value) { return buildRecords<CharacterDetail>(value); }

RefArray* TessavonJson::buildEffectDetails(const json::value& value) { return buildRecords<EffectDetail>(value); }

RefArray* TessavonJson::buildLandDetails(const json::value& value) { return buildRecords<LandDetail>(value); }

RefArray* TessavonJson::buildConsumableDetails(const json::value& value) {
    return buildRecords<ConsumableDetail>(value);
}

RefArray* TessavonJson::buildLightDetails(const json::value& value) { return buildRecords<LightSourceDetail>(value); }
