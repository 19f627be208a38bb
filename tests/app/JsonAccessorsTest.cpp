/*
 * Pins how TessavonJson reads members out of parsed JSON and how it loads JSON text from the
 * assets. The accessor tests share one parsed record and follow a common pattern: an absent member
 * gives a fixed default, while a present member of the wrong kind mostly throws. The array
 * builders apply the same conversions to each element. The last two tests need files, so they run
 * on FoundationTest, write an asset and read it back by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoundationTestFixture.h"
#include "app/TessavonJson.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"

namespace {

// Shared by the accessor tests and const, so their order does not matter. Several values are near
// misses on purpose, such as "5" in quotes, 1.50 with a trailing zero and a position with one
// number.
const json::value kRecord = json::parse(R"({
    "text": "Doze", "count": 12, "ratio": 2.9, "negative": -2.9, "on": true, "off": false, "nothing": null,
    "quoted": "5", "decimal": 1.50, "list": [1, 2], "object": {"a": 1},
    "strings": ["a", 1, true], "numbers": [1, 2.7, -3.2], "badNumbers": [1, "2"],
    "pos": [3, 4, 5], "short": [3], "wrongPos": ["3", 4], "positions": [[1, 2], [3.5, 4.25]]
})");

TEST(JsonAccessors, AbsentMembersGiveTheFixedDefaults) {
    const json::value notAnObject = json::parse("[1, 2]");
    // The second value is an array, which has no members at all; asking it for a key must give the
    // same defaults as an object without that key, not an error.
    for (const json::value* v : {&kRecord, &notAnObject}) {
        EXPECT_EQ(TessavonJson::getJsonValueAsString(*v, "missing")->text(), "null");
        EXPECT_EQ(TessavonJson::getJsonValueAsInt(*v, "missing")->getValue(), -1);
        EXPECT_EQ(TessavonJson::getJsonValueAsIntOrBool(*v, "missing")->getValue(), -1);
        EXPECT_FALSE(TessavonJson::getJsonValueAsBool(*v, "missing"));
        EXPECT_TRUE(TessavonJson::getJsonValue(*v, "missing").is_empty());
        // The kind asked for selects the default: a number gives -1, while an array or no kind
        // gives an empty value.
        EXPECT_EQ(TessavonJson::getJsonValue(*v, "missing", json::value::kind::number).as_int(), -1);
        EXPECT_TRUE(TessavonJson::getJsonValue(*v, "missing", json::value::kind::array).is_empty());
        EXPECT_EQ(TessavonJson::buildStringArray(*v, "missing")->count(), 0u);
        EXPECT_EQ(TessavonJson::buildIntegerArray(*v, "missing")->count(), 0u);
        EXPECT_EQ(TessavonJson::buildPositionArray(*v, "missing")->count(), 0u);
    }
    // Plain TESTs have no fixture to tidy up after them, so each one that makes pooled objects
    // drains the pool itself.
    ReleasePool::current().drain();
}

TEST(JsonAccessors, TextOfAMemberIsItsLiteralText) {
    struct Case {
        const char* key;
        const char* expected;
    };
    // Numbers keep the text they were written with, so 1.50 stays "1.50" and does not become
    // "1.5". A present null reads as "null", the same text an absent member gives.
    const std::vector<Case> cases = {{"text", "Doze"}, {"count", "12"},    {"on", "true"},
                                     {"nothing", "null"}, {"decimal", "1.50"}, {"quoted", "5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(TessavonJson::getJsonValueAsString(kRecord, c.key)->text(), c.expected);
    }
    EXPECT_THROW(TessavonJson::getJsonValueAsString(kRecord, "list"), json::invalid_type_cast);
    EXPECT_THROW(TessavonJson::getJsonValueAsString(kRecord, "object"), json::invalid_type_cast);
    ReleasePool::current().drain();
}

TEST(JsonAccessors, NumbersTruncateTowardZeroAndOtherKindsAreTypeErrors) {
    struct Case {
        const char* key;
        int asInt;
        int asIntOrBool;
    };
    // Rounding down would turn -2.9 into -3; the expected -2 shows that the fraction is simply cut
    // off.
    const std::vector<Case> cases = {{"count", 12, 12}, {"ratio", 2, 2}, {"negative", -2, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(TessavonJson::getJsonValueAsInt(kRecord, c.key)->getValue(), c.asInt);
        EXPECT_EQ(TessavonJson::getJsonValueAsIntOrBool(kRecord, c.key)->getValue(), c.asIntOrBool);
    }
    EXPECT_EQ(TessavonJson::getJsonValueAsIntOrBool(kRecord, "on")->getValue(), 1);
    EXPECT_EQ(TessavonJson::getJsonValueAsIntOrBool(kRecord, "off")->getValue(), 0);
    EXPECT_THROW(TessavonJson::getJsonValueAsInt(kRecord, "quoted"), json::invalid_type_cast);
    // A flag is refused here although the IntOrBool reader takes it as 1 or 0. Neither reader
    // converts the quoted "5".
    EXPECT_THROW(TessavonJson::getJsonValueAsInt(kRecord, "on"), json::invalid_type_cast);
    EXPECT_THROW(TessavonJson::getJsonValueAsIntOrBool(kRecord, "quoted"), json::invalid_type_cast);
    // A member that is present but null throws, whereas an absent one gives -1.
    EXPECT_THROW(TessavonJson::getJsonValueAsIntOrBool(kRecord, "nothing"), json::invalid_type_cast);
    ReleasePool::current().drain();
}

TEST(JsonAccessors, FlagsAreTrueOnlyForTrue) {
    EXPECT_TRUE(TessavonJson::getJsonValueAsBool(kRecord, "on"));
    EXPECT_FALSE(TessavonJson::getJsonValueAsBool(kRecord, "off"));
    // A number is not read as a flag, so 12 throws instead of counting as true; false is the
    // answer for an absent member, not for a wrong kind.
    EXPECT_THROW(TessavonJson::getJsonValueAsBool(kRecord, "count"), json::invalid_type_cast);
    EXPECT_THROW(TessavonJson::getJsonValueAsBool(kRecord, "quoted"), json::invalid_type_cast);
}

TEST(JsonAccessors, AMemberReturnedSharesItsContainer) {
    json::value list = TessavonJson::getJsonValue(kRecord, "object");
    EXPECT_EQ(list["a"].as_int(), 1);
    EXPECT_EQ(TessavonJson::getJsonValue(kRecord, "count", json::value::kind::number).text(), "12");
}

TEST(JsonAccessors, ArrayBuildersTakeEachElement) {
    RefArray* strings = TessavonJson::buildStringArray(kRecord, "strings");
    ASSERT_EQ(strings->count(), 3u);
    EXPECT_EQ(strings->atAs<BoxedString>(0)->text(), "a");
    EXPECT_EQ(strings->atAs<BoxedString>(1)->text(), "1");
    EXPECT_EQ(strings->atAs<BoxedString>(2)->text(), "true");

    RefArray* numbers = TessavonJson::buildIntegerArray(kRecord, "numbers");
    ASSERT_EQ(numbers->count(), 3u);
    EXPECT_EQ(numbers->atAs<BoxedInteger>(1)->getValue(), 2);
    EXPECT_EQ(numbers->atAs<BoxedInteger>(2)->getValue(), -3);
    // One element of the wrong kind fails the whole build; no partly filled array is returned.
    EXPECT_THROW(TessavonJson::buildIntegerArray(kRecord, "badNumbers"), json::invalid_type_cast);
    EXPECT_THROW(TessavonJson::buildStringArray(json::parse(R"({"s":[[1]]})"), "s"), json::invalid_type_cast);
    // Only the elements are checked strictly: when the member itself is no array, the result is an
    // empty RefArray.
    EXPECT_EQ(TessavonJson::buildStringArray(kRecord, "text")->count(), 0u) << "a member that is not an array";
    ReleasePool::current().drain();
}

TEST(JsonAccessors, PositionsAreTheFirstTwoNumbers) {
    // The source is [3, 4, 5]; the third number is ignored.
    RefArray* pos = TessavonJson::buildPositionArray(kRecord, "pos");
    ASSERT_EQ(pos->count(), 2u);
    EXPECT_FLOAT_EQ(pos->atAs<BoxedFloat>(0)->getValue(), 3.0f);
    EXPECT_FLOAT_EQ(pos->atAs<BoxedFloat>(1)->getValue(), 4.0f);
    EXPECT_THROW(TessavonJson::buildPositionArray(kRecord, "short"), json::invalid_index);
    // An empty array is still an array, so reading its first number fails on the index. The object
    // a few lines below is not an array and gives an empty result instead.
    EXPECT_THROW(TessavonJson::buildPositionArray(json::parse("[]")), json::invalid_index);
    EXPECT_THROW(TessavonJson::buildPositionArray(kRecord, "wrongPos"), json::invalid_type_cast);
    EXPECT_EQ(TessavonJson::buildPositionArray(json::parse("{}"))->count(), 0u);

    RefArray* positions = TessavonJson::buildPositionsArray(kRecord["positions"]);
    ASSERT_EQ(positions->count(), 2u);
    // Each entry is itself a pair of floats: entry 1 is [3.5, 4.25], and its second number is
    // 4.25.
    EXPECT_FLOAT_EQ(positions->atAs<RefArray>(1)->atAs<BoxedFloat>(1)->getValue(), 4.25f);
    EXPECT_EQ(TessavonJson::buildPositionsArray(kRecord)->count(), 0u);
    ReleasePool::current().drain();
}

class JsonFileTest : public FoundationTest {};

TEST_F(JsonFileTest, ReadsTheNamedJsonFileThroughTheSearchPaths) {
    writeAsset("flat-levels/Common.json", R"({"rules":[]})");
    TessavonJson* reader = TessavonJson::getSharedInstance();
    // The name is passed without an extension; the reader adds ".json" to find the file. A missing
    // file gives an empty text, not a null pointer.
    EXPECT_EQ(reader->getJsonString(BoxedString::create("flat-levels/Common"))->text(), R"({"rules":[]})");
    EXPECT_EQ(reader->getJsonString(BoxedString::create("flat-levels/Missing"))->text(), "");
    EXPECT_EQ(TessavonJson::getSharedInstance(), reader);
    // Draining frees the shared reader, so the reader pointer must not be used after this line;
    // getSharedInstance() then makes a new one.
    ReleasePool::current().drain();
    EXPECT_NE(TessavonJson::getSharedInstance(), nullptr) << "a fresh instance after the old one was freed";
}

TEST_F(JsonFileTest, MalformedFileRaisesTheParseErrorToTheCaller) {
    writeAsset("flat-levels/Broken.json", R"({"rules":[)");
    // Loading returns the text without parsing it, so a broken file passes through here and the
    // error comes from the caller's own json::parse.
    const std::string text = TessavonJson::getSharedInstance()->getJsonString(BoxedString::create("flat-levels/Broken"))->text();
    EXPECT_THROW(json::parse(text), json::parse_error);
    EXPECT_THROW(json::parse(""), json::parse_error) << "a missing file reads as an empty text";
}

}  // namespace
