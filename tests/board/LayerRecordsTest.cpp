/*
 * Feeds JSON text to the record classes behind a board layer and checks what their getters give
 * back. Parsed JSON goes either to LayerDetail, which holds the lists of characters, lands,
 * consumables and lights, or straight to a TessavonJson builder that turns an array into a list of
 * one record type. The tests pin down three outcomes: a complete layer, the defaults for absent
 * keys, and exceptions for keys whose value has the wrong kind. Records are autoreleased, so the
 * fixture drains the pool after each test and no record pointer may be kept beyond it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TessavonJson.h"
#include "board/records/CharacterDetail.h"
#include "board/records/ConsumableDetail.h"
#include "board/records/EffectDetail.h"
#include "board/records/LandDetail.h"
#include "board/records/LayerDetail.h"
#include "board/records/LayerSummary.h"
#include "board/records/LightSourceDetail.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"

namespace {

// A null pointer reads as "<null>", which differs from the text "null" that a record holds for an
// absent key, so an assertion can tell the two apart.
std::string textOf(BoxedString* text) { return text ? text->text() : "<null>"; }
int intOf(BoxedInteger* number) { return number ? number->getValue() : -100; }

std::vector<std::string> textsOf(RefArray* list) {
    std::vector<std::string> texts;
    // An element that is no BoxedString casts to null and appears as "<null>", so a wrong kind
    // shows up as a mismatch in the compared list.
    for (RefCounted* object : *list) texts.push_back(textOf(dynamic_cast<BoxedString*>(object)));
    return texts;
}

// The list must hold BoxedFloat objects only, since the result of the cast is used directly.
std::vector<float> floatsOf(RefArray* list) {
    std::vector<float> values;
    for (RefCounted* object : *list) values.push_back(dynamic_cast<BoxedFloat*>(object)->getValue());
    return values;
}

template <class Record>
Record* firstOf(RefArray* records) {
    // EXPECT is used because the ASSERT macros return without a value, which a function returning
    // a pointer cannot do.
    EXPECT_FALSE(records->empty());
    return records->atAs<Record>(0);
}

// Takes the text of one entry and adds the brackets, because the builder reads an array: {"isCut":
// 1} is parsed as [{"isCut": 1}].
LandDetail* land(const std::string& element) {
    return firstOf<LandDetail>(TessavonJson::buildLandDetails(json::parse("[" + element + "]")));
}

}  // namespace

class LayerRecords : public ::testing::Test {
protected:
    // Runs after the test body, so autoreleased records stay valid through all its assertions and
    // do not pile up from one test to the next.
    void TearDown() override { ReleasePool::current().drain(); }
};

TEST_F(LayerRecords, WholeLayerFileInFileOrder) {
    const json::value file = json::parse(R"({
        "world": "fire", "rewindPosition": [1, 2.5],
        "characters": [
            {"name": "Doze", "type": "Hero", "position": [0, 3], "shotsNeeded": 3, "movementRange": 2.9,
             "isAddedToParent": true, "state": "kRevealed", "isExcludedEnemy": 1, "flipX": 1,
             "effects": [{"type": "Light", "normalFileName": "doze_n.png", "groups": ["hero", "all"]}]},
            {"name": "Snagon"}],
        "lands": [{"file": "Row1.png"}, {"file": "Row3-2.png", "isCut": 1, "flipX": 1, "validPositions": [3, 4]}],
        "consumables": [{"positions": [[1, 1], [2, 2]], "isWithEquation": 1, "correctAnswerCount": 4,
                         "type": "Candy", "glow": "gold", "effects": [{"type": "Glow"}]}],
        "lights": [{"position": [3, 0], "type": "PointLight", "groups": ["all"], "zIndex": 5}],
        "powerUpTypes": ["FreezePowerUp", "ShieldPowerUp"]
    })");
    // The parsed value is kept in a variable so that the record's own copy of the JSON can be
    // compared with it below.
    LayerDetail* layer = makeAutoreleased<LayerDetail>()->initWithStringError(file);
    EXPECT_EQ(textOf(layer->getWorld()), "fire");
    EXPECT_EQ(floatsOf(layer->getRewindPosition()), (std::vector<float>{1.0f, 2.5f}));
    EXPECT_EQ(textsOf(layer->getPowerUpTypes()), (std::vector<std::string>{"FreezePowerUp", "ShieldPowerUp"}));
    EXPECT_EQ(layer->getJsonData(), file);

    // ASSERT stops the test here on a wrong count, before elements 0 and 1 are fetched.
    ASSERT_EQ(layer->getCharacters()->count(), 2u);
    auto* doze = layer->getCharacters()->atAs<CharacterDetail>(0);
    EXPECT_EQ(textOf(doze->getName()), "Doze");
    EXPECT_EQ(textOf(doze->getType()), "Hero");
    EXPECT_EQ(doze->getPointPosition(), PointF(0, 3));
    EXPECT_EQ(intOf(doze->getShotsNeeded()), 3);
    // The file says 2.9: the fraction is cut off, not rounded to 3.
    EXPECT_EQ(intOf(doze->getMovementRange()), 2);
    EXPECT_TRUE(doze->getIsAddedToParent());
    EXPECT_EQ(textOf(doze->getState()), "kRevealed");
    // This flag and flipX are numbers in the file, while isAddedToParent is a JSON boolean.
    EXPECT_TRUE(doze->isEnemyExcluded());
    EXPECT_TRUE(doze->isFlipped());
    ASSERT_EQ(doze->getEffects()->count(), 1u);
    auto* glow = doze->getEffects()->atAs<EffectDetail>(0);
    EXPECT_TRUE(glow->isOfTypeLight());
    EXPECT_EQ(textOf(glow->getNormalFileName()), "doze_n.png");
    EXPECT_EQ(textsOf(glow->getGroups()), (std::vector<std::string>{"hero", "all"}));
    EXPECT_EQ(textOf(layer->getCharacters()->atAs<CharacterDetail>(1)->getName()), "Snagon");

    ASSERT_EQ(layer->getLands()->count(), 2u);
    auto* cut = layer->getLands()->atAs<LandDetail>(1);
    EXPECT_TRUE(cut->hasRow());
    EXPECT_TRUE(cut->isBroken());
    EXPECT_TRUE(cut->isFlipped());
    // Index 1 of [3, 4]; the entries are boxed as integers, unlike the coordinates of a position.
    EXPECT_EQ(intOf(cut->getValidPositions()->atAs<BoxedInteger>(1)), 4);

    auto* candies = firstOf<ConsumableDetail>(layer->getConsumables());
    EXPECT_EQ(candies->getPositions()->count(), 2u);
    EXPECT_EQ(candies->getPositionAtIndex(1), PointF(2, 2));
    // The getter is the negation of the key: isWithEquation 1 gives false here.
    EXPECT_FALSE(candies->isWithoutEquation());
    EXPECT_EQ(intOf(candies->getCorrectAnswerCount()), 4);
    EXPECT_EQ(textOf(candies->getType()), "Candy");
    EXPECT_EQ(textOf(candies->getGlow()), "gold");
    EXPECT_FALSE(firstOf<EffectDetail>(candies->getEffects())->isOfTypeLight());

    auto* light = firstOf<LightSourceDetail>(layer->getLights());
    // A light hands out its position as a list of floats, where a character is asked for a PointF.
    EXPECT_EQ(floatsOf(light->getPosition()), (std::vector<float>{3.0f, 0.0f}));
    EXPECT_EQ(textOf(light->getType()), "PointLight");
    EXPECT_EQ(textsOf(light->getGroups()), (std::vector<std::string>{"all"}));
    EXPECT_EQ(light->getZIndex(), 5);
}

TEST_F(LayerRecords, AbsentKeysGiveTheDefaults) {
    // Four roots without any keys: an empty object, an array, a number and a text. None of them
    // may throw; each has to give the same defaults.
    for (const char* text : {"{}", "[]", "7", "\"layer\""}) {
        SCOPED_TRACE(text);
        LayerDetail* layer = makeAutoreleased<LayerDetail>()->initWithStringError(json::parse(text));
        // An absent text is a boxed "null", not a null pointer, which textOf would show as
        // "<null>".
        EXPECT_EQ(textOf(layer->getWorld()), "null");
        // An absent list is an empty array that can be called without a null check. An empty
        // rewindPosition written in the file is a different case and throws.
        EXPECT_TRUE(layer->getRewindPosition()->empty());
        EXPECT_TRUE(layer->getCharacters()->empty());
        EXPECT_TRUE(layer->getLands()->empty());
        EXPECT_TRUE(layer->getConsumables()->empty());
        EXPECT_TRUE(layer->getLights()->empty());
        EXPECT_TRUE(layer->getPowerUpTypes()->empty());
    }
    // Elements that are not objects are records of defaults, in place.
    RefArray* characters = TessavonJson::buildCharacterDetails(json::parse(R"([3, {"name": "Doze"}, null])"));
    // The 3 and the null still take up places, so an index in the list matches the index in the
    // file and "Doze" stays at 1.
    ASSERT_EQ(characters->count(), 3u);
    auto* blank = characters->atAs<CharacterDetail>(0);
    EXPECT_EQ(textOf(blank->getName()), "null");
    // The default -1 applies to an absent key only; "shotsNeeded": null is a type error.
    EXPECT_EQ(intOf(blank->getShotsNeeded()), -1);
    EXPECT_FALSE(blank->getIsAddedToParent());
    EXPECT_FALSE(blank->isEnemyExcluded());
    EXPECT_FALSE(blank->isFlipped());
    EXPECT_EQ(blank->getPointPosition(), PointF(0, 0));
    EXPECT_EQ(textOf(characters->atAs<CharacterDetail>(1)->getName()), "Doze");
    auto* noLight = firstOf<LightSourceDetail>(TessavonJson::buildLightDetails(json::parse("[{}]")));
    EXPECT_EQ(noLight->getZIndex(), -1);
    // The root has to be an array. A lone object gives no records, even though it would be a valid
    // entry inside one.
    EXPECT_TRUE(TessavonJson::buildLandDetails(json::parse(R"({"file": "Row1.png"})"))->empty());
}

// One row of the table below. The label becomes part of the test's name, so it has to be unique
// and made of letters, digits or underscores.
struct LandCase {
    const char* label;
    const char* element;
    bool hasRow;
    bool broken;
    bool flipped;
};

// Deriving from LayerRecords brings in the TearDown that drains the pool for each row of the
// table.
class LandRows : public LayerRecords, public ::testing::WithParamInterface<LandCase> {};

TEST_P(LandRows, RowAndFlagsOfALandEntry) {
    const LandCase& c = GetParam();
    LandDetail* detail = land(c.element);
    EXPECT_EQ(detail->hasRow(), c.hasRow);
    EXPECT_EQ(detail->isBroken(), c.broken);
    EXPECT_EQ(detail->isFlipped(), c.flipped);
}

// The three results are independent: without a file there is no row, yet isCut still marks the
// land as broken. A JSON null, the text "null" and an empty text all mean no row, whereas "NULL"
// counts as a file name because case matters. An isCut of 2 does not count as cut, but a flipX of
// 1.5 does count as flipped.
INSTANTIATE_TEST_SUITE_P(
    Table, LandRows,
    ::testing::Values(LandCase{"NoFile", R"({"isCut": 1})", false, true, false},
                      LandCase{"FileNullInLowerCase", R"({"file": "null"})", false, false, false},
                      LandCase{"FileNullValue", R"({"file": null})", false, false, false},
                      LandCase{"FileNullInCapitals", R"({"file": "NULL"})", true, false, false},
                      LandCase{"EmptyFile", R"({"file": ""})", false, false, false},
                      LandCase{"CutTwoIsNotCut", R"({"file": "Row2.png", "isCut": 2, "flipX": 0})", true, false,
                               false},
                      LandCase{"CutAndFlipped", R"({"file": "Row2.png", "isCut": 1, "flipX": 1.5})", true, true,
                               true}),
    [](const ::testing::TestParamInfo<LandCase>& info) { return std::string(info.param.label); });

TEST_F(LayerRecords, ConsumableCarriesAnEquationUnlessItsFlagIsZero) {
    // Unlike land(), this takes the text of the whole array, brackets included.
    auto consumable = [](const char* element) {
        return firstOf<ConsumableDetail>(TessavonJson::buildConsumableDetails(json::parse(element)));
    };
    EXPECT_FALSE(consumable(R"([{"type": "Candy"}])")->isWithoutEquation()) << "absent key";
    EXPECT_TRUE(consumable(R"([{"isWithEquation": 0}])")->isWithoutEquation());
    EXPECT_FALSE(consumable(R"([{"isWithEquation": 1}])")->isWithoutEquation());
    // Made without reading any JSON, so the flag has no value at all. That gives the opposite
    // answer to JSON in which the key is absent.
    ConsumableDetail* noFlag = makeAutoreleased<ConsumableDetail>();
    EXPECT_TRUE(noFlag->isWithoutEquation()) << "no value at all";

    // The 5 stays in the list as an empty position, so later indices do not shift, and the 9 in
    // [3, 4, 9] is ignored.
    ConsumableDetail* odd = consumable(R"([{"positions": [[1, 2], 5, [3, 4, 9]]}])");
    ASSERT_EQ(odd->getPositions()->count(), 3u);
    EXPECT_TRUE(odd->getPositions()->atAs<RefArray>(1)->empty()) << "an element that is no position";
    // Index 1 exists but holds no coordinates; it gives the same (0, 0) as an index outside the
    // list, so callers cannot tell these cases from a real origin.
    EXPECT_EQ(odd->getPositionAtIndex(1), PointF(0, 0));
    EXPECT_EQ(odd->getPositionAtIndex(2), PointF(3, 4));
    EXPECT_EQ(odd->getPositionAtIndex(3), PointF(0, 0)) << "past the end";
    EXPECT_EQ(odd->getPositionAtIndex(-1), PointF(0, 0));
    EXPECT_TRUE(consumable(R"([{"position": [1, 2]}])")->getPositions()->empty()) << "the key is \"positions\"";
}

TEST_F(LayerRecords, DirectionsByName) {
    // Names match by exact case: "Up" is up, but "up" falls back to right, as does the unknown
    // "Sideways".
    const std::vector<std::pair<const char*, Direction>> cases = {
        {"Right", kDirectionRight}, {"Left", kDirectionLeft}, {"Up", kDirectionUp},       {"Down", kDirectionDown},
        {"None", kDirectionNone},   {"up", kDirectionRight},  {"Sideways", kDirectionRight}};
    for (const auto& c : cases) {
        const std::string element = std::string(R"([{"type": "StoryLayer", "name": "Layer1", "direction": ")") +
                                    c.first + "\"}]";
        LayerSummary* summary = firstOf<LayerSummary>(TessavonJson::buildLayerSummariesFor(json::parse(element)));
        EXPECT_EQ(summary->getDirection(), c.second) << c.first;
        EXPECT_EQ(textOf(summary->getName()), "Layer1");
        EXPECT_EQ(textOf(summary->getType()), "StoryLayer");
    }
    LayerSummary* none = firstOf<LayerSummary>(TessavonJson::buildLayerSummariesFor(json::parse("[{}]")));
    EXPECT_EQ(none->getDirection(), kDirectionRight) << "the text null";
    // Sets the direction by name and reads the name back, which covers the way from the enum value
    // to text as well.
    none->setDirectionWithNSString(BoxedString::create("Down"));
    EXPECT_EQ(textOf(none->JSONObjectForDirection()), "Down");
}

TEST_F(LayerRecords, ValuesOfTheWrongKindAreTypeErrors) {
    // Each key is present but holds the wrong kind, so it throws instead of falling back to a
    // default. Flags are not interchangeable: flipX refuses true and isAddedToParent refuses 1.
    const std::vector<std::pair<const char*, const char*>> wrongLayers = {
        {"OnePointRewind", R"({"rewindPosition": [1]})"},
        {"EmptyRewind", R"({"rewindPosition": []})"},
        {"WorldAsList", R"({"world": ["fire"]})"},
        {"BooleanFlipX", R"({"lands": [{"file": "Row1.png", "flipX": true}]})"},
        {"NullShots", R"({"characters": [{"shotsNeeded": null}]})"},
        {"TextInValidPositions", R"({"lands": [{"validPositions": [1, "2"]}]})"},
        {"NumberAsFlag", R"({"characters": [{"isAddedToParent": 1}]})"},
        {"ObjectPowerUp", R"({"powerUpTypes": [{"type": "Freeze"}]})"},
    };
    for (const auto& c : wrongLayers) {
        EXPECT_THROW(makeAutoreleased<LayerDetail>()->initWithStringError(json::parse(c.second)), json::exception)
            << c.first;
    }
    // The loop accepts any json::exception; these two checks fix the class. A missing second
    // coordinate is an index error, a boolean in place of a number is a cast error.
    EXPECT_THROW(makeAutoreleased<LayerDetail>()->initWithStringError(json::parse(R"({"rewindPosition": [1]})")),
                 json::invalid_index);
    EXPECT_THROW(makeAutoreleased<LayerDetail>()->initWithStringError(json::parse(R"({"lands": [{"flipX": true}]})")),
                 json::invalid_type_cast);

    // What is tolerated: a third coordinate is dropped, and numbers, booleans and null in
    // powerUpTypes become their JSON text. Only the object in the table above is refused.
    LayerDetail* layer =
        makeAutoreleased<LayerDetail>()->initWithStringError(json::parse(R"({"rewindPosition": [1, 2, 3],
            "powerUpTypes": [7, true, "Shield", null]})"));
    EXPECT_EQ(floatsOf(layer->getRewindPosition()), (std::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(textsOf(layer->getPowerUpTypes()), (std::vector<std::string>{"7", "true", "Shield", "null"}));
}
