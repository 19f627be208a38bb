/*
 * Checks the conversion between UTF-8 and UTF-16 text in both directions. One table drives
 * fromUtf8 as a parameterised test with a named case for each row; a second table is looped over
 * inside a single test for toUtf8. Two further tests feed the result of toUtf8 into fromUtf8, one
 * over the whole character range and one over random units whose expected text is worked out here.
 * Malformed input is expected to turn into U+FFFD, not into an error.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Utf16Text.h"

namespace {

struct FromUtf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

const std::vector<FromUtf8Case>& fromUtf8Cases() {
    // The number of replacements depends on how far a sequence could still have been right. E5 B0
    // is a good start cut short and gives one U+FFFD; in E0 80 AF the 80 may not follow E0, so
    // each of the three bytes gets its own. Strings holding a nul need the explicit length, or
    // they would end at it.
    static const std::vector<FromUtf8Case> cases = {
        {"Ascii", "Mia", u"Mia"},
        {"Empty", "", u""},
        {"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"Accents", "Zo\xC3\xAB", u"Zo\u00EB"},
        {"Cjk", "\xE5\xB0\x8F\xE6\x98\x8E", u"\u5C0F\u660E"},
        {"EmojiIsASurrogatePair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"LastCharacter", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
        {"LoneContinuationByte", "a\x80z", u"a\uFFFDz"},
        {"TruncatedAtTheEnd", "a\xE5\xB0", u"a\uFFFD"},
        {"TruncatedBeforeAscii", "\xF0\x9F" "z", u"\uFFFDz"},
        {"OverlongSlash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"ModifiedUtf8PairOfHalves", "\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"AboveTheLastCharacter", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"ByteThatNeverStartsOne", "\xF8z", u"\uFFFDz"},
    };
    return cases;
}

class Utf16TextFromUtf8 : public ::testing::TestWithParam<FromUtf8Case> {};

TEST_P(Utf16TextFromUtf8, GivesTheCharactersOrReplacements) {
    EXPECT_EQ(Utf16Text::fromUtf8(GetParam().utf8), GetParam().utf16);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Utf16TextFromUtf8, ::testing::ValuesIn(fromUtf8Cases()),
                         [](const ::testing::TestParamInfo<FromUtf8Case>& info) { return info.param.name; });

struct ToUtf8Case {
    const char* name;
    std::u16string utf16;
    std::string utf8;
};

// A high half pairs only with a low half directly after it. In D83D D83D DE00 the first unit
// stands alone and gives EF BF BD, while the second joins DE00 into the four bytes of one emoji.
TEST(Utf16TextToUtf8, JoinsPairsAndReplacesLoneHalves) {
    const std::vector<ToUtf8Case> cases = {
        {"accents, CJK and an emoji", u"Zo\u00EB \u5C0F\u660E \xD83D\xDE00",
         "Zo\xC3\xAB \xE5\xB0\x8F\xE6\x98\x8E \xF0\x9F\x98\x80"},
        {"nul", std::u16string(u"\0", 1), std::string("\0", 1)},
        {"lone high half", u"Ana\xD800", "Ana\xEF\xBF\xBD"},
        {"lone low half", u"\xDC00x", "\xEF\xBF\xBDx"},
        {"halves in the wrong order", u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"two high halves then a low one", u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16Text::toUtf8(c.utf16), c.utf8);
    }
}

TEST(Utf16TextRoundTrip, EveryCharacterComesBackUnchanged) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogate values are not characters; a lone one would come back as U+FFFD and fail the
        // comparison.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        std::u16string units;
        if (c < 0x10000) {
            units += static_cast<char16_t>(c);
        } else {
            // For U+1F600 the offset is 0xF600: its upper bits give 0x3D, so D83D, and its low ten
            // bits give 0x200, so DE00.
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        const std::u16string back = Utf16Text::fromUtf8(Utf16Text::toUtf8(units));
        if (back != units) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned long>(c) << " did not come back";
            // One broken range could fail for thousands of characters, so the first failure ends
            // the test.
            return;
        }
    }
}

// Whatever a Java string holds, the text made of it reads back as the same
// units with each lone half replaced: it is valid UTF-8.
TEST(Utf16TextRoundTrip, AnyJavaStringGivesValidText) {
    // The fixed seed repeats the same strings on each run, so a failing round can be looked at
    // again.
    std::mt19937 random(29);
    std::uniform_int_distribution<int> pick(0, 5);
    for (int round = 0; round < 2000; ++round) {
        std::u16string units;
        for (int i = 0; i < 12; ++i) {
            // Two of the six picks are surrogate halves, so twelve units hold pairs, lone halves
            // and wrong orders by chance.
            switch (pick(random)) {
                case 0: units += static_cast<char16_t>(0xD800 + random() % 0x400); break;
                case 1: units += static_cast<char16_t>(0xDC00 + random() % 0x400); break;
                case 2: units += static_cast<char16_t>(random() % 0x80); break;
                default: units += static_cast<char16_t>(0xE000 + random() % 0x2000); break;
            }
        }
        std::u16string expected;
        for (std::size_t i = 0; i < units.size(); ++i) {
            const bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
            const bool low = units[i] >= 0xDC00 && units[i] <= 0xDFFF;
            if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                expected += units[i];
                // The low half is consumed together with its high half; otherwise the next pass
                // would take it for a lone one.
                expected += units[++i];
            } else {
                expected += (high || low) ? u'\uFFFD' : units[i];
            }
        }
        ASSERT_EQ(Utf16Text::fromUtf8(Utf16Text::toUtf8(units)), expected) << "round " << round;
    }
}

}  // namespace
