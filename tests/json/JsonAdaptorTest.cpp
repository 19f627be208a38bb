/*
 * Pins down how JSON text is parsed, read, built in code and written again. Many tests loop over a
 * table and trace the row's name or text, so a failure tells which case broke. A parsed number
 * keeps its literal text all the way to the written output. Errors are told apart by type:
 * parse_error for bad text, invalid_type_cast for a value of the wrong kind, invalid_index for a
 * missing member or element, and number_out_of_range for a number that does not fit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/Json.h"

namespace {

TEST(JsonParse, ScalarsKeepTheirLiteralText) {
    struct Case {
        const char* name;
        const char* text;
        json::value::kind kind;
        const char* literal;
    };
    const std::vector<Case> cases = {
        {"decimal keeps trailing zero", "1.50", json::value::kind::number, "1.50"},
        {"integer", "12", json::value::kind::number, "12"},
        {"exponent", "-2.5E+3", json::value::kind::number, "-2.5E+3"},
        {"true", "true", json::value::kind::boolean, "true"},
        {"false", "false", json::value::kind::boolean, "false"},
        {"null", "null", json::value::kind::null, "null"},
        {"string", "\"a\\\"b\\u00e9\"", json::value::kind::string, "a\"b\xc3\xa9"},
        {"string that looks like a number", "\"5\"", json::value::kind::string, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json::value v = json::parse(c.text);
        EXPECT_EQ(v.type(), c.kind);
        EXPECT_EQ(v.text(), c.literal);
    }
}

TEST(JsonParse, ReadsNestedValuesWithoutRegardToMemberOrder) {
    const json::value v = json::parse(R"( { "b" : [1, "two", {"c": null}], "a": true } )");
    // Lists "a" before "b", the reverse of the parsed text, so the comparison holds only if the
    // order of members does not count.
    const json::value expected = json::object{
        {"a", true},
        {"b", json::array{1, "two", json::object{{"c", json::value::null()}}}},
    };
    EXPECT_EQ(v, expected);
    EXPECT_EQ(v["b"][2]["c"].type(), json::value::kind::null);
    EXPECT_EQ(v["b"][1].as_string(), "two");
}

// Reading ends with the first complete value, and whatever follows is no error. A caller cannot
// take a successful parse as proof that the whole text was JSON.
TEST(JsonParse, OnlyTheFirstValueOfATextIsRead) {
    EXPECT_EQ(json::parse("[1] trailing garbage {"), json::value(json::array{1}));
    EXPECT_EQ(json::parse("{\"a\":1}{\"b\":2}"), json::value(json::object{{"a", 1}}));
}

TEST(JsonParse, RepeatedKeyKeepsTheLastValue) {
    const json::value v = json::parse(R"({"k":"first","k":"last"})");
    EXPECT_EQ(v.as_object().size(), 1u);
    EXPECT_EQ(v["k"].as_string(), "last");
}

TEST(JsonParse, MalformedTextsRaiseParseError) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The leading zero stands inside an array because text after the first complete value is not
    // looked at. 1e400 is well formed but exceeds the largest double, about 1.8e308, and is
    // refused while parsing even though numbers keep their text.
    const std::vector<Case> cases = {
        {"empty text", ""},
        {"blank text", "   \n"},
        {"unterminated object", "{\"a\":1"},
        {"missing value", "{\"a\":}"},
        {"single quotes", "{'a':1}"},
        {"trailing comma", "[1,2,]"},
        {"bare word", "hello"},
        {"leading zero inside an array", "[012]"},
        {"number too large for a double", "[1e400]"},
        {"invalid UTF-8", "\"\xff\xfe\""},
        {"raw control character in string", "\"a\x01z\""},
        {"too deeply nested", std::string(600, '[') + std::string(600, ']')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(json::parse(c.text), json::parse_error);
    }
}

// Texts long enough to live on the heap, so that a read past their last byte
// is a read past the allocation (which the sanitizers catch).
TEST(JsonParse, ATextCutInsideACharacterIsAnErrorAndNothingPastItsEndIsRead) {
    // Forty characters are more than the common standard libraries store inside the string object
    // itself.
    const std::string padding(40, 'a');
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"two-byte character in a string", "[\"" + padding + "\xc3"},
        {"three-byte character in a string", "[\"" + padding + "\xe6\x98"},
        {"four-byte character in a string", "[\"" + padding + "\xf0"},
        {"four-byte character cut after three bytes", "[\"" + padding + "\xf0\x9f\x98"},
        {"character in a key", "{\"" + padding + "\xe2\x82"},
        {"character of a localisation text", "{\"title\":\"" + padding + "\xe6\x97\xa5\xe6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        // Asks for the spare capacity to be given back, so that the allocation ends right behind
        // the text. It works on a copy because the table's rows are const.
        text.shrink_to_fit();
        EXPECT_THROW(json::parse(text), json::parse_error);
    }
}

TEST(JsonParse, EscapesThatAreNoUnicodeCharacterAreRejected) {
    struct Case {
        const char* name;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"lone low surrogate", R"(["\udc00"])"},
        {"lone low surrogate in a key", R"({"Ma\uDFFFya":1})"},
        {"low surrogate before a high one", R"(["\udc00\ud83d"])"},
        {"lone high surrogate", R"(["\ud83d"])"},
        {"high surrogate followed by a plain escape", R"(["\ud83d\u0041"])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(json::parse(c.text), json::parse_error);
    }
    // A pair and the characters around the surrogate range still read.
    EXPECT_EQ(json::parse(R"(["\ud83d\ude00\ud7ff\ue000"])")[0].as_string(), "\xf0\x9f\x98\x80\xed\x9f\xbf\xee\x80\x80");
}

TEST(JsonParse, ParseErrorTellsWhereReadingStopped) {
    try {
        json::parse("[1, 2, x]");
        // Without this line a parse that throws nothing would let the test pass.
        FAIL() << "no error";
    } catch (const json::parse_error& e) {
        // Offsets count from zero: in "[1, 2, x]" the x has seven characters before it.
        EXPECT_EQ(e.offset(), 7u);
        EXPECT_NE(std::string(e.what()).find("offset 7"), std::string::npos);
    }
}

// A default value differs from a parsed null: null has the text "null", while here text() throws.
// It is still written as null, and has() answers false where the index operator throws.
TEST(JsonValue, DefaultValueIsEmptyAndNeitherObjectNorArray) {
    const json::value v;
    EXPECT_TRUE(v.is_empty());
    EXPECT_FALSE(v.is_object());
    EXPECT_FALSE(v.is_array());
    EXPECT_FALSE(v.has("x"));
    EXPECT_THROW(v.text(), json::invalid_type_cast);
    EXPECT_THROW(v["x"], json::invalid_type_cast);
    EXPECT_EQ(json::stringify(v), "null");
}

// Nothing is converted between kinds: the string "5" is no number and the number 5 no string.
// Using a key on an array or a position on an object is also a wrong kind, not a missing index.
TEST(JsonValue, WrongKindRaisesInvalidTypeCast) {
    const json::value number = json::parse("5");
    const json::value text = json::parse("\"5\"");
    const json::value list = json::parse("[]");
    const json::value obj = json::parse("{}");
    EXPECT_THROW(text.as_int(), json::invalid_type_cast);
    EXPECT_THROW(text.as_double(), json::invalid_type_cast);
    EXPECT_THROW(number.as_string(), json::invalid_type_cast);
    EXPECT_THROW(number.as_bool(), json::invalid_type_cast);
    EXPECT_THROW(number.as_object(), json::invalid_type_cast);
    EXPECT_THROW(obj.as_array(), json::invalid_type_cast);
    EXPECT_THROW(list.text(), json::invalid_type_cast);
    EXPECT_THROW(obj.text(), json::invalid_type_cast);
    EXPECT_THROW(list["a"], json::invalid_type_cast);
    EXPECT_THROW(obj[0], json::invalid_type_cast);
}

// The kind is right here but the place does not exist. A negative position is refused like one
// past the end, and find is the way to look for a member without an exception, giving null.
TEST(JsonValue, MissingMemberOrShortArrayRaisesInvalidIndex) {
    const json::value v = json::parse(R"({"list":[3], "a": 1})");
    EXPECT_THROW(v["missing"], json::invalid_index);
    EXPECT_THROW(v["list"][1], json::invalid_index);
    EXPECT_THROW(v["list"][-1], json::invalid_index);
    EXPECT_THROW(json::parse("[]")[0], json::invalid_index);
    EXPECT_EQ(v["list"][0].as_int(), 3);
    EXPECT_EQ(v.as_object().find("missing"), nullptr);
}

TEST(JsonValue, NumbersConvertTruncatingTowardZero) {
    struct Case {
        const char* text;
        int asInt;
        long long asInt64;
    };
    // The fraction is cut off, so -2.9 gives -2 and not -3. The other rows reach both ends of int;
    // the lowest is written as -2147483647 - 1 because 2147483648 by itself is too large for an
    // int.
    const std::vector<Case> cases = {
        {"2.9", 2, 2}, {"-2.9", -2, -2}, {"0", 0, 0}, {"1e3", 1000, 1000},
        {"2147483647", 2147483647, 2147483647LL}, {"-2147483648", -2147483647 - 1, -2147483648LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const json::value v = json::parse(c.text);
        EXPECT_EQ(v.as_int(), c.asInt);
        EXPECT_EQ(v.as_int64(), c.asInt64);
    }
    // This is 2^53 + 1, which no double can hold. A conversion by way of double would give a
    // number ending in 992.
    EXPECT_EQ(json::parse("9007199254740993").as_int64(), 9007199254740993LL);
}

// Each conversion checks its own range: 2147483648 is one above the largest int, and
// 9223372036854775808 one above the largest 64-bit integer. Parsing itself succeeds, so the error
// comes only when the value is read as that type.
TEST(JsonValue, NumberThatDoesNotFitItsTypeIsAnError) {
    EXPECT_THROW(json::parse("2147483648").as_int(), json::number_out_of_range);
    EXPECT_THROW(json::parse("-3e9").as_int(), json::number_out_of_range);
    EXPECT_THROW(json::parse("9223372036854775808").as_int64(), json::number_out_of_range);
    EXPECT_THROW(json::parse("1e19").as_int64(), json::number_out_of_range);
    EXPECT_EQ(json::parse("1e300").as_double(), 1e300);
}

// Copying a value copies a handle, not the members. A change made through `inner` therefore shows
// up in `original`, and code that wants a separate container cannot get one by plain copying.
TEST(JsonValue, CopiesOfAContainerShareItsContents) {
    json::value original = json::parse(R"({"inner":{"x":1}})");
    json::value inner = original["inner"];
    inner.as_object().set("y", 2);
    EXPECT_EQ(original["inner"]["y"].as_int(), 2);
}

TEST(JsonValue, ContainersOfATemporaryValueOutliveIt) {
    std::vector<std::string> names;
    // The loop holds on to the result of as_array(), while the parsed value itself may be
    // destroyed before the first pass. The container must keep its own contents alive.
    for (const json::value& entry : json::parse(R"([{"name":"Maya"},{"name":"Ben"}])").as_array()) {
        names.push_back(entry["name"].as_string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Maya", "Ben"}));
    std::size_t members = 0;
    for (const auto& member : json::parse(R"({"list":{"a":1,"b":2}})")["list"].as_object()) {
        members += member.second.as_int();
    }
    // The sum of the members' values, 1 + 2, so both were read intact.
    EXPECT_EQ(members, 3u);
    const std::string text = json::parse(R"({"t":"kept"})")["t"].as_string();
    EXPECT_EQ(text, "kept");
}

// 0.1 is written as "0.1" and not with the many digits of its binary value. The literal "true"
// must become a string, although a pointer would also convert to bool.
TEST(JsonValue, NumbersBuiltInCodeGetTheirShortestText) {
    EXPECT_EQ(json::value(42).text(), "42");
    EXPECT_EQ(json::value(-7LL).text(), "-7");
    EXPECT_EQ(json::value(0.1).text(), "0.1");
    EXPECT_EQ(json::value(2.5f).text(), "2.5");
    EXPECT_EQ(json::value(true).type(), json::value::kind::boolean);
    EXPECT_EQ(json::value("true").type(), json::value::kind::string);
    // The division gives infinity, for which JSON has no number.
    EXPECT_THROW(json::value(1.0 / 0.0), json::number_out_of_range);
    EXPECT_EQ(json::value::number_from_text("1.50").text(), "1.50");
    // Text given as a number must follow JSON's grammar, which wants a digit after the point.
    EXPECT_THROW(json::value::number_from_text("1."), json::invalid_type_cast);
}

// Members are written in the order they were given, without spaces. The slash, the < and the bytes
// of é go out unescaped, and the parsed number keeps its final zero.
TEST(JsonWrite, CompactWithOnlyTheStandardEscapes) {
    const json::value v = json::object{
        {"s", std::string("q\" b\\ \b\f\n\r\t /\xc3\xa9<")},
        {"n", json::parse("1.50")},
        {"list", json::array{true, json::value::null(), json::object{}}},
    };
    EXPECT_EQ(json::stringify(v),
              "{\"s\":\"q\\\" b\\\\ \\b\\f\\n\\r\\t /\xc3\xa9<\",\"n\":1.50,\"list\":[true,null,{}]}");
}

TEST(JsonWrite, OtherControlCharactersStayValidJson) {
    const std::string text = json::stringify(json::value(std::string("a\x01z", 3)));
    EXPECT_EQ(text, "\"a\\u0001z\"");
    EXPECT_EQ(json::parse(text).as_string(), std::string("a\x01z", 3));
}

TEST(JsonWrite, WrittenTextReadsBackAsTheSameValue) {
    const std::string source = R"({"name":"Maya","grade_id":3,"ratio":0.250,"tags":["a","b"],"on":false,"x":null})";
    const json::value v = json::parse(source);
    EXPECT_EQ(json::parse(json::stringify(v)), v);
    // Looks for the digits themselves: the ratio must be written as 0.250, not 0.25.
    EXPECT_NE(json::stringify(v).find("0.250"), std::string::npos);
}

// A key keeps its place when its value is replaced, so "a" stays in front of "b". Once erased, its
// place is gone, and setting it again adds it at the end. Erasing tells whether there was anything
// to remove.
TEST(JsonObject, SettingAKeyAgainReplacesInPlaceAndEraseForgetsIt) {
    json::object o{{"a", 1}, {"b", 2}};
    o.set("a", 3);
    EXPECT_EQ(json::stringify(json::value(o)), "{\"a\":3,\"b\":2}");
    EXPECT_TRUE(o.erase("a"));
    EXPECT_FALSE(o.erase("a"));
    EXPECT_FALSE(o.has("a"));
    EXPECT_EQ(o.at("b").as_int(), 2);
    o.set("a", 4);
    EXPECT_EQ(json::stringify(json::value(o)), "{\"b\":2,\"a\":4}");
}

}  // namespace
