#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "FoundationTestFixture.h"
#include "app/LocalizationSystem.h"
#include "json/Json.h"

namespace {

const std::vector<std::string> kLanguages = {"en", "en-US", "en-IN", "de", "es", "fr",
                                             "it", "ko", "pt-BR", "ru", "zh-Hans", "zh-Hant"};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> keysOf(const std::string& language) {
    const std::string path = std::string(Q2_SOURCE_DIR) + "/assets/" + language + ".lproj/Localizable.json";
    const json::value root = json::parse(readFile(path));
    std::set<std::string> keys;
    for (const auto& member : root.as_object()) {
        EXPECT_TRUE(member.second.is_string()) << language << ": " << member.first;
        EXPECT_FALSE(member.second.as_string().empty()) << language << ": " << member.first;
        keys.insert(member.first);
    }
    return keys;
}

// C++ string literal text to the bytes it stands for (the escapes keys use).
std::string unescape(const std::string& literal) {
    std::string out;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\' || i + 1 == literal.size()) {
            out += literal[i];
            continue;
        }
        const char c = literal[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

// The literal keys of the lookup calls in a source text.
std::vector<std::string> literalKeys(const std::string& code) {
    std::vector<std::string> keys;
    for (const std::string call : {"NSLocalizedString2(", "getLocaleText(", "getLocaleText_("}) {
        for (std::size_t at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
            if (at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_')) continue;
            std::size_t i = at + call.size();
            while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i;
            if (code.compare(i, 12, "std::string(") == 0) i += 12;
            if (i >= code.size() || code[i] != '"') continue;
            std::string literal;
            for (++i; i < code.size() && code[i] != '"'; ++i) {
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
        EXPECT_EQ(keysOf(language), english);
    }
}

TEST(ShippedLocalisationFiles, EveryLiteralKeyInTheCodeHasAnEnglishText) {
    const std::set<std::string> english = keysOf("en");
    ASSERT_EQ(literalKeys(R"(a(NSLocalizedString2("Go!")); getLocaleText( std::string("A\nB")); myNSLocalizedString2("x"))"),
              (std::vector<std::string>{"Go!", "A\nB"}));
    std::vector<std::string> missing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(Q2_SOURCE_DIR) + "/src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string code = readFile(entry.path());
        for (const std::string& key : literalKeys(code)) {
            if (!english.count(key)) missing.push_back(entry.path().filename().string() + ": " + key);
        }
    }
    EXPECT_TRUE(missing.empty()) << "keys without a text: " << ::testing::PrintToString(missing);
}

class ShippedLocalisationLoadTest : public FoundationTest {};

TEST_F(ShippedLocalisationLoadTest, EachLanguageLoadsItsOwnFile) {
    FileAccess::getInstance()->setSearchPaths({std::string(Q2_SOURCE_DIR) + "/assets/"});
    for (const std::string& language : kLanguages) {
        SCOPED_TRACE(language);
        DesktopJavaSide::instance().clearLoggedLines();
        LocalizationSystem::sharedLocalSystem()->setLanguage(language);
        EXPECT_FALSE(logged("No localisation file"));
        EXPECT_FALSE(logged("does not parse"));
        EXPECT_EQ(getLocaleText("Tap to Continue"), "Tap to Continue");
    }
}

}  // namespace
