#include <gtest/gtest.h>

#include "engine/LabelMetrics.h"

namespace {

using HAlign = LabelMetrics::HAlign;
using VAlign = LabelMetrics::VAlign;

struct SizeCase {
    const char* name;
    std::string text;
    float fontSize;
    SizeF dimensions;
    SizeF expected;
    std::vector<std::string> lines;
};

// At size 10 a width of 30 holds six letters. "a b c" takes 25, and " d" would bring it to 35, so
// "d" wraps. The space at a break belongs to neither line.
TEST(LabelMetrics, ContentSizeFollowsTheFixedRule) {
    const std::vector<SizeCase> cases = {
        {"one line", "Play", 20.0f, {}, {40.0f, 24.0f}, {"Play"}},
        {"code points, not bytes", "h\xc3\xa9llo", 10.0f, {}, {25.0f, 12.0f}, {"h\xc3\xa9llo"}},
        {"a three-byte character", "\xe2\x82\xac" "5", 10.0f, {}, {10.0f, 12.0f}, {"\xe2\x82\xac" "5"}},
        {"line feeds", "ab\ncde", 10.0f, {}, {15.0f, 24.0f}, {"ab", "cde"}},
        {"trailing line feed adds an empty line", "ab\n", 10.0f, {}, {10.0f, 24.0f}, {"ab", ""}},
        {"wraps between words", "hello world", 10.0f, {30.0f, 0.0f}, {30.0f, 24.0f}, {"hello", "world"}},
        {"keeps words that fit together", "a b c d", 10.0f, {30.0f, 0.0f}, {30.0f, 24.0f}, {"a b c", "d"}},
        {"breaks a word longer than a line", "abcdefgh", 10.0f, {30.0f, 0.0f}, {30.0f, 24.0f}, {"abcdef", "gh"}},
        {"fixed dimensions win", "hi", 10.0f, {100.0f, 50.0f}, {100.0f, 50.0f}, {"hi"}},
        {"empty text", "", 10.0f, {}, {0.0f, 0.0f}, {}},
        {"empty text with a width", "", 10.0f, {100.0f, 0.0f}, {100.0f, 0.0f}, {}},
        {"no wrap without a width", "hello world", 10.0f, {0.0f, 40.0f}, {55.0f, 40.0f}, {"hello world"}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        LabelMetrics::Layout layout = LabelMetrics::layout(c.text, c.fontSize, c.dimensions);
        EXPECT_FLOAT_EQ(layout.contentSize.width, c.expected.width);
        EXPECT_FLOAT_EQ(layout.contentSize.height, c.expected.height);
        EXPECT_EQ(layout.lines, c.lines);
    }
}

// Positions are letter centres, with y counted up from the bottom of the box.
struct LetterCase {
    const char* name;
    SizeF dimensions;
    HAlign h;
    VAlign v;
    PointF first;
    PointF second;
};

// Centred in 100, the 10 wide text starts at 45, so its first centre is 47.5. At the top of a 60
// high box the line's middle is 60 - 6 = 54.
TEST(LabelMetrics, LetterPositionsFollowTheAlignment) {
    // "ab" at size 10: letters 5 wide, a line 12 high.
    const std::vector<LetterCase> cases = {
        {"left top, no dimensions", {}, HAlign::LEFT, VAlign::TOP, {2.5f, 6.0f}, {7.5f, 6.0f}},
        {"centred in a width", {100.0f, 0.0f}, HAlign::CENTER, VAlign::TOP, {47.5f, 6.0f}, {52.5f, 6.0f}},
        {"right in a width", {100.0f, 0.0f}, HAlign::RIGHT, VAlign::TOP, {92.5f, 6.0f}, {97.5f, 6.0f}},
        {"top of a tall box", {100.0f, 60.0f}, HAlign::LEFT, VAlign::TOP, {2.5f, 54.0f}, {7.5f, 54.0f}},
        {"middle of a tall box", {100.0f, 60.0f}, HAlign::LEFT, VAlign::CENTER, {2.5f, 30.0f}, {7.5f, 30.0f}},
        {"bottom of a tall box", {100.0f, 60.0f}, HAlign::LEFT, VAlign::BOTTOM, {2.5f, 6.0f}, {7.5f, 6.0f}},
    };
    for (const LetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        LabelMetrics::Layout layout = LabelMetrics::layout("ab", 10.0f, c.dimensions, c.h, c.v);
        ASSERT_EQ(layout.letterPositions.size(), 2u);
        EXPECT_EQ(layout.letterPositions[0], c.first);
        EXPECT_EQ(layout.letterPositions[1], c.second);
    }
}

// A line feed gets no position, so "ab\nc" has three. Its two lines are 24 high together, with
// middles at 18 and 6.
TEST(LabelMetrics, LettersSkipLineFeedsAndFollowWrappedLines) {
    LabelMetrics::Layout layout = LabelMetrics::layout("ab\nc", 10.0f);
    ASSERT_EQ(layout.letterPositions.size(), 3u);
    EXPECT_EQ(layout.letterPositions[2], PointF(2.5f, 6.0f));  // second line, from the bottom
    EXPECT_EQ(layout.letterPositions[0], PointF(2.5f, 18.0f));

    // "hello world" wrapped at 30: the break space trails the first line and
    // "w" starts the second.
    LabelMetrics::Layout wrapped = LabelMetrics::layout("hello world", 10.0f, SizeF(30.0f, 0.0f));
    // All eleven code points count, the break space included, so index 5 is the space and index 6
    // is "w". The last letter is fifth on its line: 4 * 5 + 2.5 = 22.5.
    ASSERT_EQ(wrapped.letterPositions.size(), 11u);
    EXPECT_EQ(wrapped.letterPositions[6], PointF(2.5f, 6.0f));
    EXPECT_EQ(wrapped.letterPositions[10], PointF(22.5f, 6.0f));
    EXPECT_FLOAT_EQ(wrapped.letterPositions[5].y, 18.0f);
}

// The count does not need valid UTF-8.
TEST(LabelMetrics, CountsCodePoints) {
    EXPECT_EQ(LabelMetrics::codePointCount(""), 0u);
    EXPECT_EQ(LabelMetrics::codePointCount("abc"), 3u);
    EXPECT_EQ(LabelMetrics::codePointCount("\xe4\xbd\xa0\xe5\xa5\xbd"), 2u);  // two Chinese characters
    EXPECT_EQ(LabelMetrics::codePointCount("\x80\x80"), 2u);  // stray continuation bytes count one each
}

}  // namespace
