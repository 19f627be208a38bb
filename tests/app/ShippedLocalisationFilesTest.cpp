/*
 * Checks the shipped Localizable.json files against each other and against the texts the game
 * looks up. The English file is the reference: the other languages are compared with its keys, its
 * printf slots and the names it contains. Small scanners collect slots from texts, literal keys
 * from the source tree and dialog texts from the level files, and each is tried on known samples,
 * since one that found nothing would let its check pass. The last test loads every language
 * through LocalizationSystem and compares the lookups with the files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FoundationTestFixture.h"
#include "app/LocalizationSystem.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlRow.h"
#include "data/sql/SqlStatement.h"
#include "json/Json.h"

namespace {

// Holds English itself plus the two lists further down. A new language has to be added here and to
// one of those lists, or the checks made only for variants or only for translations will skip it.
const std::vector<std::string> kLanguages = {"en", "en-US", "en-IN", "de", "es", "fr",
                                             "it", "ko", "pt-BR", "ru", "zh-Hans", "zh-Hant"};

// Binary mode keeps the bytes as they are on disk, which the UTF-8 check depends on. A file that
// cannot be opened yields an empty string here and no error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::vector<std::string> kEnglishVariants = {"en-US", "en-IN"};
const std::vector<std::string> kTranslated = {"de", "es", "fr", "it", "ko", "pt-BR", "ru", "zh-Hans", "zh-Hant"};

std::string fileOf(const std::string& language) {
    // The source directory is a macro supplied by the build, so the tests read the files in the
    // source tree whatever the working directory is.
    return std::string(Q2_SOURCE_DIR) + "/assets/" + language + ".lproj/Localizable.json";
}

// Key to text, as the file holds them.
std::map<std::string, std::string> textsOf(const std::string& language) {
    const json::value root = json::parse(readFile(fileOf(language)));
    std::map<std::string, std::string> texts;
    for (const auto& member : root.as_object()) {
        EXPECT_TRUE(member.second.is_string()) << language << ": " << member.first;
        // A value that is not a string has already failed the check above. It is kept as an empty
        // text so that its key still counts as present and the loop can go on.
        texts[member.first] = member.second.is_string() ? member.second.as_string() : std::string();
    }
    return texts;
}

// Also fails for each empty text it passes, so every test that asks for the keys checks this on
// the way.
std::set<std::string> keysOf(const std::string& language) {
    std::set<std::string> keys;
    for (const auto& entry : textsOf(language)) {
        EXPECT_FALSE(entry.second.empty()) << language << ": " << entry.first;
        keys.insert(entry.first);
    }
    return keys;
}

// Decodes one character at a time and refuses stray or missing continuation bytes, overlong forms,
// surrogates and points above 0x10FFFF. An empty text passes. For example C3 89 has a two-byte
// lead: C3 & 1F is 3, and (3 << 6) | 9 is 0xC9, which is É.
bool isUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length. A continuation byte, or any other byte
        // that cannot start a character, gets 0 and is refused on the next line together with a
        // sequence cut off by the end of the text.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
        // three and 0x07 for four.
        unsigned long point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // The smallest point that needs each length, indexed by that length. C0 80 decodes to 0,
        // which is below 0x80, so it is refused as overlong.
        const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// What the code fills in or relies on, in order: printf conversions ("%d",
// "%1$s", "%@", "%%"), a '%' that starts none (as "%?") and line breaks.
std::vector<std::string> slotsOf(const std::string& text) {
    std::vector<std::string> slots;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            slots.push_back("\\n");
            continue;
        }
        if (text[i] != '%') continue;
        std::size_t end = i + 1;
        auto skip = [&](const char* set) {
            while (end < text.size() && std::string(set).find(text[end]) != std::string::npos) ++end;
        };
        // Positions, flags, width and precision are taken as one run of characters in any order,
        // followed by the length letters. A space counts as a flag, so "5% off" yields the slot "%
        // o".
        skip("0123456789$-+ #'.*");
        skip("hlLqjzt");
        if (end < text.size() && std::string("diouxXeEfFgGaAcsp@%").find(text[end]) != std::string::npos) {
            slots.push_back(text.substr(i, end - i + 1));
            // Jumps to the conversion letter so that the loop continues after it. For "%%" this
            // keeps the second sign from being read as the start of another slot.
            i = end;
        } else {
            // The index stays on the percent sign, so the characters after it are still scanned
            // and a line break among them is not lost.
            slots.push_back("%?");
        }
    }
    return slots;
}

// C++ string literal text to the bytes it stands for (the escapes keys use).
std::string unescape(const std::string& literal) {
    std::string out;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (literal[i] != '\\' || i + 1 == literal.size()) {
            out += literal[i];
            continue;
        }
        const char c = literal[++i];
        // Besides n and t, an escaped character stands for itself, which covers the quote and the
        // backslash.
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

// The literal keys of the lookup calls in a source text.
std::vector<std::string> literalKeys(const std::string& code) {
    std::vector<std::string> keys;
    // The text is searched once per call name, so the keys come out grouped by name and not in the
    // order they have in the code. A key used twice is listed twice.
    for (const std::string call : {"NSLocalizedString2(", "getLocaleText(", "getLocaleText_(", "localizedFormat("}) {
        for (std::size_t at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
            // A letter, digit or underscore just before the match means that it is the tail of a
            // longer name, such as myNSLocalizedString2, and not a lookup call.
            if (at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_')) continue;
            std::size_t i = at + call.size();
            while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i;
            // Steps over the 12 characters of an explicit std::string( so that the literal inside
            // it is found.
            if (code.compare(i, 12, "std::string(") == 0) i += 12;
            // Calls whose first argument is a variable or an expression are passed over, since
            // their key cannot be read from the text.
            if (i >= code.size() || code[i] != '"') continue;
            std::string literal;
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                // Copies a backslash together with the character after it, so an escaped quote
                // does not end the literal. The escapes are resolved afterwards by unescape.
                if (code[i] == '\\' && i + 1 < code.size()) literal += code[i++];
                literal += code[i];
            }
            keys.push_back(unescape(literal));
        }
    }
    return keys;
}

TEST(ShippedLocalisationFiles, EveryLanguageHasAFileWithTheSameKeysAsEnglish) {
    const std::set<std::string> english = keysOf("en");
    EXPECT_FALSE(english.empty());
    for (const std::string& language : kLanguages) {
        SCOPED_TRACE(language);
        // Comparing whole sets catches extra keys as well as missing ones.
        EXPECT_EQ(keysOf(language), english);
    }
}

TEST(ShippedLocalisationFiles, EveryFileIsUtf8AndEveryTextNonEmpty) {
    for (const std::string& language : kLanguages) {
        SCOPED_TRACE(language);
        EXPECT_TRUE(isUtf8(readFile(fileOf(language))));
        // The parsed texts are checked as well as the raw file, because a JSON escape is plain
        // ASCII on disk and turns into other bytes only when parsed.
        for (const auto& entry : textsOf(language)) {
            EXPECT_FALSE(entry.second.empty()) << entry.first;
            EXPECT_TRUE(isUtf8(entry.second)) << entry.first;
            // EF BF BD is U+FFFD, which decoders put in place of bytes they could not read. It is
            // valid UTF-8, so isUtf8 does not catch it.
            EXPECT_EQ(entry.second.find("\xEF\xBF\xBD"), std::string::npos) << entry.first << ": a replacement character";
        }
    }
}

// Both sides of the slot comparison in the next test go through slotsOf, so a mistake in it could
// cancel out there. These fixed cases guard against that.
TEST(ShippedLocalisationFiles, SlotsAreFoundInTheirOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> slots;
    };
    const std::vector<Case> cases = {
        {"Require %d MB", {"%d"}},
        {"Factors of %s = %s", {"%s", "%s"}},
        {"Is Not\nMultiple Of", {"\\n"}},
        {"%2$s before %1$s, %@ and %.2f", {"%2$s", "%1$s", "%@", "%.2f"}},
        {"100 %%", {"%%"}},
        {"100 %", {"%?"}},
        {"%ld%%\n%s", {"%ld", "%%", "\\n", "%s"}},
        {"no slots", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(slotsOf(c.text), c.slots) << c.text;
}

// Arguments are matched to slots by position, so swapping %s and %d in a translation would read an
// argument as the wrong type. Even numbered slots such as %2$s and %1$s must stay in the English
// order to pass.
TEST(ShippedLocalisationFiles, EveryTextKeepsTheSlotsOfItsEnglishTextInOrder) {
    const std::map<std::string, std::string> english = textsOf("en");
    for (const std::string& language : kLanguages) {
        SCOPED_TRACE(language);
        const std::map<std::string, std::string> texts = textsOf(language);
        for (const auto& entry : english) {
            const auto found = texts.find(entry.first);
            if (found == texts.end()) continue;  // a missing key fails the key test
            EXPECT_EQ(slotsOf(found->second), slotsOf(entry.second)) << entry.first << " -> " << found->second;
        }
    }
}

TEST(ShippedLocalisationFiles, TheEnglishVariantsDifferFromEnglishOnlyInTheirLanguageName) {
    const std::map<std::string, std::string> english = textsOf("en");
    for (const std::string& language : kEnglishVariants) {
        SCOPED_TRACE(language);
        std::map<std::string, std::string> texts = textsOf(language);
        EXPECT_NE(texts["str_localization"], english.at("str_localization"));
        // Puts the one permitted difference back to the English text, so that a single comparison
        // of the maps covers all the rest.
        texts["str_localization"] = english.at("str_localization");
        EXPECT_EQ(texts, english);
    }
}

// Texts a language writes as English does: the same digits, or the same word.
struct KeptAsEnglish {
    const char* language;  // "" for every translated language
    const char* key;
};
const std::vector<KeptAsEnglish> kKeptAsEnglish = {
    {"", "100 %%"},
    {"fr", "N6"},     // "six"
    {"it", "N0"},     // "zero"
    {"pt-BR", "N0"},  // "zero"
    // World names these languages write as English does.
    {"de", "Monster"},
    {"de", "MONSTER"},
    {"de", "LAND"},
    // Topic names these languages write as English does.
    {"de", "Addition"},
    {"de", "Division"},
    {"fr", "Addition"},
    {"fr", "Multiplication"},
    {"fr", "Division"},
    {"fr", "Fractions"},
    // The alert button: these languages write "OK" too.
    {"de", "OK"},
    {"fr", "OK"},
    {"it", "OK"},
    {"pt-BR", "OK"},
};

bool keptAsEnglish(const std::string& language, const std::string& key) {
    for (const KeptAsEnglish& kept : kKeptAsEnglish) {
        // An empty language in the table matches whatever language is asked for, so "100 %%" is
        // kept for all of them.
        if ((kept.language[0] == '\0' || language == kept.language) && key == kept.key) return true;
    }
    return false;
}

TEST(ShippedLocalisationFiles, EveryTranslatedLanguageTranslatesEveryText) {
    const std::map<std::string, std::string> english = textsOf("en");
    // An entry whose key has left the English file fails here, so the table cannot gather dead
    // rows.
    for (const KeptAsEnglish& kept : kKeptAsEnglish) EXPECT_EQ(english.count(kept.key), 1u) << kept.key;
    for (const std::string& language : kTranslated) {
        SCOPED_TRACE(language);
        const std::map<std::string, std::string> texts = textsOf(language);
        std::vector<std::string> untranslated;
        for (const auto& entry : english) {
            const auto found = texts.find(entry.first);
            if (found == texts.end()) continue;
            const bool same = found->second == entry.second;
            // Reports a mismatch in either direction. A Spanish "OK" would be the same as English
            // without being listed, and a German "OK" that was changed would be listed without
            // being the same; both end up in the list.
            if (same != keptAsEnglish(language, entry.first)) untranslated.push_back(entry.first);
        }
        EXPECT_TRUE(untranslated.empty()) << "the same as English (or translated where English was to stay): "
                                          << ::testing::PrintToString(untranslated);
    }
}

TEST(ShippedLocalisationFiles, TranslationsKeepTheNamesTheEnglishTextsHold) {
    const std::vector<std::string> names = {"Quazzle", "tessavon", "support@tessavon.com", "Student Privacy Pledge"};
    const std::map<std::string, std::string> english = textsOf("en");
    for (const std::string& language : kTranslated) {
        SCOPED_TRACE(language);
        const std::map<std::string, std::string> texts = textsOf(language);
        for (const auto& entry : english) {
            const auto found = texts.find(entry.first);
            if (found == texts.end()) continue;
            for (const std::string& name : names) {
                // A name is demanded of the translation only where the English text has it, and it
                // must appear with the same letters and case.
                if (entry.second.find(name) == std::string::npos) continue;
                EXPECT_NE(found->second.find(name), std::string::npos) << entry.first << " lost " << name;
            }
        }
    }
}

// Geometry prompts that fill in a shape's, a colour's or a share's English name: a
// translated frame round an English name would mix two languages, so these
// stay out of the files and read as one English sentence.
const std::set<std::string> kFramesOfEnglishNames = {
    "All %s",         "is not %s",        "All %ss",          "is not a %s",         "%c%s %ss",
    "is not a %c%s %s", "%c%s Shapes", "is not a %c%s Shape", "Shapes with %s", "is not Shape with %s",
};

TEST(ShippedLocalisationFiles, EveryLiteralKeyInTheCodeHasAnEnglishText) {
    const std::set<std::string> english = keysOf("en");
    // Tries the scanner on a sample first: a plain call, a wrapped literal with spaces and an
    // escape, and a longer function name that must be ignored. These are assertions that stop the
    // test, because a scanner that found nothing would leave the missing list empty.
    ASSERT_EQ(literalKeys(R"(a(NSLocalizedString2("Go!")); getLocaleText( std::string("A\nB")); myNSLocalizedString2("x"))"),
              (std::vector<std::string>{"Go!", "A\nB"}));
    ASSERT_EQ(literalKeys(R"(localizedFormat("%d Sided Shapes", {sides}); localizedFormat(description, {}))"),
              (std::vector<std::string>{"%d Sided Shapes"}));
    // The exempt frames must really be absent from the English file. One that gained a text would
    // no longer need its exemption.
    for (const std::string& frame : kFramesOfEnglishNames) EXPECT_EQ(english.count(frame), 0u) << frame;
    std::vector<std::string> missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(Q2_SOURCE_DIR) + "/src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string code = readFile(entry.path());
        for (const std::string& key : literalKeys(code)) {
            if (!english.count(key) && !kFramesOfEnglishNames.count(key)) {
                missing.push_back(entry.path().filename().string() + ": " + key);
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << "keys without a text: " << ::testing::PrintToString(missing);
}

// The texts of the levels' dialog actions, which the board looks up as keys.
void collectDialogTexts(const json::value& value, std::vector<std::string>& texts) {
    // Walks the whole tree, so a dialog is found at whatever depth it lies. Plain values end the
    // recursion.
    if (value.is_array()) {
        for (const json::value& item : value.as_array()) collectDialogTexts(item, texts);
        return;
    }
    if (!value.is_object()) return;
    const auto& members = value.as_object();
    const json::value* name = members.find("name");
    const json::value* text = members.find("text");
    // find gives a null pointer for an absent member, so each pointer is tested before it is used.
    // A text counts only when the same object is named Dialog.
    if (name != nullptr && name->is_string() && name->as_string() == "Dialog" && text != nullptr && text->is_string()) {
        texts.push_back(text->as_string());
    }
    for (const auto& member : members) collectDialogTexts(member.second, texts);
}

TEST(ShippedLocalisationFiles, EveryCurriculumNameWorldNameAndLevelDialogTheGameLooksUpHasAnEnglishText) {
    const std::set<std::string> english = keysOf("en");
    std::vector<std::string> looked;
    // The skill filter, the report, the board and the planets map show these through the lookup.
    const SqlDatabase database = SqlDatabase::open(std::string(Q2_ASSETS_DIR) + "/Assets/db/tessavon-db.sqlite");
    ASSERT_TRUE(database);
    for (const char* query : {"select name from Domains", "select name from Topics", "select name from Skills",
                              "select name from ResultTypes", "select name from ResultSubTypes",
                              "select promptPrefix from TopicResultSubTypes where promptPrefix <> ''",
                              "select name from Worlds", "select name || ' World' from Worlds"}) {
        const int rows = database.prepare(query).forEachRow([&](const SqlRow& row) { looked.push_back(row.getText(0)); });
        // A query that returned no rows would add no keys and so hide a gap; this makes it a
        // failure.
        EXPECT_GT(rows, 0) << query;
    }
    // The report groups numbered skills under the text before the number ("Tables of " 1, 2, 3).
    database.prepare("select name from Skills").forEachRow([&](const SqlRow& row) {
        const std::string name = row.getText(0);
        const std::size_t digit = name.find_first_of("0123456789");
        // Only names that end in a digit are grouped. The first test also ensures that the name is
        // not empty before back() is called.
        if (digit == std::string::npos || !std::isdigit(static_cast<unsigned char>(name.back()))) return;
        // A slash after the first digit marks a fraction, which is not grouped. "Tables of 3" has
        // its digit at index 10 and gives "Tables of ", with the trailing space as part of the
        // key.
        if (name.find('/', digit) == std::string::npos) looked.push_back(name.substr(0, digit));
    });
    EXPECT_NE(std::find(looked.begin(), looked.end(), "Tables of "), looked.end());
    std::size_t levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(Q2_SOURCE_DIR) + "/assets/flat-levels")) {
        if (entry.path().extension() != ".json") continue;
        collectDialogTexts(json::parse(readFile(entry.path())), looked);
        ++levels;
    }
    // Without at least one level file the dialog check would have nothing to examine and would
    // pass.
    EXPECT_GT(levels, 0u);
    std::vector<std::string> dialogs;
    collectDialogTexts(json::parse(R"({"a": [{"action": {"name": "Dialog", "text": "Hi!"}}, {"name": "Move", "text": "x"}]})"),
                       dialogs);
    EXPECT_EQ(dialogs, std::vector<std::string>{"Hi!"});
    // A set, because the same key can come from several queries and levels and should be reported
    // once.
    std::set<std::string> missing;
    for (const std::string& key : looked) {
        if (!english.count(key)) missing.insert(key);
    }
    EXPECT_TRUE(missing.empty()) << "looked up without a text: " << ::testing::PrintToString(missing);
}

class ShippedLocalisationLoadTest : public FoundationTest {};

TEST_F(ShippedLocalisationLoadTest, EachLanguageLoadsItsOwnFile) {
    // Points the file lookup at the assets in the source tree, the same files that textsOf reads.
    FileAccess::getInstance()->setSearchPaths({std::string(Q2_SOURCE_DIR) + "/assets/"});
    for (const std::string& language : kLanguages) {
        SCOPED_TRACE(language);
        // Clears the log before each switch, so that a message found below belongs to this
        // language and not to an earlier one.
        DesktopJavaSide::instance().clearLoggedLines();
        LocalizationSystem::sharedLocalSystem()->setLanguage(language);
        EXPECT_FALSE(logged("No localisation file"));
        EXPECT_FALSE(logged("does not parse"));
        const std::map<std::string, std::string> texts = textsOf(language);
        EXPECT_EQ(getLocaleText("Tap to Continue"), texts.at("Tap to Continue"));
        EXPECT_EQ(getLocaleText("Welcome %s"), texts.at("Welcome %s"));
        const bool english = language.compare(0, 2, "en") == 0;
        // In English this key and its text are the same. In the other languages they must differ,
        // which shows that the lookup found a translation and did not just hand back the key.
        EXPECT_EQ(getLocaleText("Tap to Continue") == "Tap to Continue", english);
    }
}

}  // namespace
