#pragma once
#include "engine/AssetNumbers.h"
#include <string>

#include "engine/RefCounted.h"
#include "json/Json.h"

class BoxedInteger;
class BoxedString;
class LayerDetail;
class LevelDetail;
class RefArray;

// Typed reads of parsed JSON with fixed defaults for what is absent. An
// absent member never raises; a member of the wrong kind raises
// json::invalid_type_cast, a missing array element json::invalid_index, and
// callers do not catch them.
class TessavonJson : public RefCounted {
public:
    // A new autoreleased instance when none is alive (the class holds no state).
    static TessavonJson* getSharedInstance();
    ~TessavonJson() override;

    // The layer file "flat-levels/<name>.json" read into a record; null, with
    // one log line, when the file is missing, is not JSON or holds a value of
    // the wrong kind.
    virtual LayerDetail* buildLayerDetailFor(BoxedString* layerName);
    // The level file "flat-levels/<name>.json" read into a record whose rules
    // are the level's own followed by those of "flat-levels/Common.json";
    // null, with one log line, when either file is missing, is not JSON or
    // holds a value of the wrong kind.
    virtual LevelDetail* buildSceneDetailForScene(BoxedString* levelName);
    virtual bool init();
    // The whole text of the file "<name>.json" (search paths apply); "" when unreadable.
    virtual BoxedString* getJsonString(BoxedString* name);

    // The text of a string, number, boolean or null member; "null" when the
    // value is not an object or has no such member.
    static BoxedString* getJsonValueAsString(const json::value& value, const std::string& key);
    // A number member truncated toward zero; -1 when absent.
    static BoxedInteger* getJsonValueAsInt(const json::value& value, const std::string& key);
    // The same for a number the code computes with: outside `range` it is
    // refused (AssetNumbers); -1 when the key is missing.
    static BoxedInteger* getJsonValueAsInt(const json::value& value, const std::string& key,
                                           const AssetNumbers::Range& range);
    // A number as above, true 1, false 0; -1 when absent.
    static BoxedInteger* getJsonValueAsIntOrBool(const json::value& value, const std::string& key);
    // A boolean member; false when absent.
    static bool getJsonValueAsBool(const json::value& value, const std::string& key);
    // The member; an empty value when absent.
    static json::value getJsonValue(const json::value& value, const std::string& key);
    // The member; when absent the number -1 for kind number, else an empty value.
    static json::value getJsonValue(const json::value& value, const std::string& key, json::value::kind kind);

    // BoxedStrings of the elements' texts; empty unless the member is an array.
    static RefArray* buildStringArray(const json::value& value, const std::string& key);
    // BoxedIntegers, each truncated toward zero; empty unless the member is an array.
    static RefArray* buildIntegerArray(const json::value& value, const std::string& key);
    static RefArray* buildIntegerArray(const json::value& value, const std::string& key,
                                       const AssetNumbers::Range& range);
    // Two BoxedFloats from the first two elements of an array value; empty
    // when the value is not an array.
    // Each number within AssetNumbers::kPosition, or the range given.
    static RefArray* buildPositionArray(const json::value& value);
    static RefArray* buildPositionArray(const json::value& value, const AssetNumbers::Range& range);
    static RefArray* buildPositionArray(const json::value& value, const std::string& key);
    static RefArray* buildPositionArray(const json::value& value, const std::string& key,
                                        const AssetNumbers::Range& range);
    // buildPositionArray of every element of an array value.
    static RefArray* buildPositionsArray(const json::value& value);
    static RefArray* buildPositionsArray(const json::value& value, const AssetNumbers::Range& range);

    // One record per element of an array value, in order (empty for any other
    // value); an element that is not an object gives a record of defaults.
    static RefArray* buildLayerSummariesFor(const json::value& value);
    // Level rules (ConditionActionPair); an element that is not an object, or
    // lacks "condition" or "action", raises the JSON error.
    static RefArray* buildConditionActionPairs(const json::value& value);
    static RefArray* buildCharacterDetails(const json::value& value);
    static RefArray* buildEffectDetails(const json::value& value);
    static RefArray* buildLandDetails(const json::value& value);
    static RefArray* buildConsumableDetails(const json::value& value);
    static RefArray* buildLightDetails(const json::value& value);

    TessavonJson() = default;
};
