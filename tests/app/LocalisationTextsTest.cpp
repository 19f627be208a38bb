/*
 * Writes small text files for a few languages, switches between them and checks the texts, the
 * stored language code, the font decisions and the language-specific asset paths. The localisation
 * object keeps the current language's texts in memory and its code in the settings, so a restart
 * is played by destroying the object and closing the settings. There are two separate fallbacks: a
 * key without a text shows the key itself, and a language without a file shows English texts while
 * its own code stays current. A file that is present but unreadable is logged and left as it is.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FoundationTestFixture.h"
#include "app/LocalizationSystem.h"
#include "engine/BoxedString.h"
#include "engine/SettingsStore.h"

namespace {

class LocalisationTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // German below lacks "Short" and "TenBytes!!" on purpose. "TenBytes!!" is 10 bytes long
        // and its text 20, which gives the font scaling test an exact half.
        writeAsset("en.lproj/Localizable.json",
                   R"({"Play":"Play","Get Report Now!":"Get Report Now!","Empty":"","Short":"Hi","TenBytes!!":"twenty bytes of text"})");
        writeAsset("de.lproj/Localizable.json", R"({"Play":"Spielen","Get Report Now!":"Bericht jetzt holen!"})");
    }
    static LocalizationSystem* l10n() { return LocalizationSystem::sharedLocalSystem(); }
    static std::string storedLanguage() { return SettingsStore::getInstance()->getStringForKey("selectedLanguage"); }
};

TEST_F(LocalisationTest, AFreshInstallSpeaksEnglishAndStoresIt) {
    // Nothing is stored until the language is first asked for; that first use settles on "en" and
    // writes it to the settings.
    EXPECT_EQ(storedLanguage(), "");
    EXPECT_EQ(l10n()->getLanguage()->text(), "en");
    EXPECT_EQ(storedLanguage(), "en");
    EXPECT_EQ(getLocaleText("Play"), "Play");
    EXPECT_TRUE(l10n()->isEnglishCurrentLanguage());
    EXPECT_TRUE(l10n()->getFontsSupported());
}

TEST_F(LocalisationTest, AKeyWithoutATextShowsTheKey) {
    // Kept in a variable because the check compares addresses, not texts.
    BoxedString* missing = BoxedString::create("Not translated");
    EXPECT_EQ(NSLocalizedString2(missing), missing) << "the boxed lookup answers the very object it was given";
    BoxedString* empty = BoxedString::create("Empty");
    EXPECT_EQ(NSLocalizedString2(empty), empty) << "an empty translation shows the key";
    // A plain string brings no boxed object that could be handed back, so here only the text can
    // be compared.
    EXPECT_EQ(NSLocalizedString2(std::string("Not translated"))->text(), "Not translated");
    EXPECT_EQ(getLocaleText("Empty"), "Empty");
    EXPECT_EQ(getLocaleText_("Get Report Now!")->text(), "Get Report Now!");
    BoxedString* play = BoxedString::create("Play");
    EXPECT_NE(NSLocalizedString2(play), play) << "a found text is a new object";
}

TEST_F(LocalisationTest, SwitchingLanguageReplacesTheTextsAndSurvivesARestart) {
    LocalizationSetLanguage(BoxedString::create("de"));
    EXPECT_EQ(getLocaleText("Play"), "Spielen");
    EXPECT_EQ(getLocaleText("Short"), "Short") << "German has no such text; English is not mixed in";
    EXPECT_EQ(LocalizationGetLanguage()->text(), "de");
    EXPECT_TRUE(l10n()->isLanguageDe());
    EXPECT_FALSE(l10n()->isEnglishCurrentLanguage());

    // Both steps are needed: destroying the object drops the texts held in memory, and closing the
    // settings makes the language code come from the file again.
    LocalizationSystem::destroyInstance();
    SettingsStore::getInstance()->close();
    EXPECT_EQ(getLocaleText("Play"), "Spielen");

    LocalizationReset();
    EXPECT_EQ(getLocaleText("Play"), "Play");
    EXPECT_EQ(storedLanguage(), "en");
}

TEST_F(LocalisationTest, ALanguageWithoutItsFileShowsEnglishAndKeepsTheRequestedCode) {
    struct Case {
        const char* code;
        bool fontsSupported;
    };
    // The font answer follows the requested code, not the English texts shown in its place.
    // Japanese, Russian, Korean and both forms of Chinese are unsupported, while an unknown code
    // counts as supported.
    const std::vector<Case> cases = {
        {"ja", false}, {"ru", false}, {"ko", false}, {"zh-Hans", false}, {"zh-Hant", false},
        {"fr", true},  {"xx-UNKNOWN", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Lines from the previous round are dropped, so the log check can only be met by this
        // round's switch.
        DesktopJavaSide::instance().clearLoggedLines();
        l10n()->setLanguage(c.code);
        EXPECT_EQ(getLocaleText("Play"), "Play");
        EXPECT_EQ(storedLanguage(), c.code);
        EXPECT_EQ(l10n()->getLanguage()->text(), c.code);
        EXPECT_EQ(l10n()->getFontsSupported(), c.fontsSupported);
        EXPECT_TRUE(logged(std::string("No localisation file for language \"") + c.code + "\""));
    }
}

TEST_F(LocalisationTest, LanguageTestsAnswerForTheCurrentLanguageOnly) {
    // Most of these languages have no text file here, yet each test must answer for the code that
    // was set. Spanish has no test of its own, so under "es" all of them have to say no.
    const std::vector<std::string> codes = {"en", "en-US", "en-IN", "de", "fr", "it", "ru", "ko", "zh-Hans", "zh-Hant", "es"};
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        l10n()->setLanguage(code);
        EXPECT_EQ(l10n()->isEnglishCurrentLanguage(), code == "en" || code == "en-US" || code == "en-IN");
        EXPECT_EQ(l10n()->isLanguageDe(), code == "de");
        EXPECT_EQ(l10n()->isLanguageFr(), code == "fr");
        EXPECT_EQ(l10n()->isLanguageIt(), code == "it");
        EXPECT_EQ(l10n()->isLanguageRu(), code == "ru");
        EXPECT_EQ(l10n()->isLanguageKo(), code == "ko");
        EXPECT_EQ(l10n()->isLanguageZhHans(), code == "zh-Hans");
        EXPECT_EQ(l10n()->isLanguageZhHant(), code == "zh-Hant");
    }
}

// Has the same set-up as its base; the separate type only gives these tests a suite name of their
// own.
class BrokenLocalisationFileTest : public LocalisationTest {};

TEST_F(BrokenLocalisationFileTest, AFileThatDoesNotParseShowsEveryKeyAndIsLeftAlone) {
    struct Case {
        const char* name;
        const char* content;
        const char* logLine;
    };
    // The third row is valid JSON with the wrong root, so it gets a different log line from the
    // others. The last row stops after the first byte of a three-byte character, with the closing
    // quote and brace missing as well.
    const std::vector<Case> cases = {
        {"not JSON", "{\"Play\": \"Spielen\",", "does not parse"},
        {"empty file", "", "does not parse"},
        {"root is an array", "[\"Play\"]", "not an object of texts"},
        {"cut inside a character", "{\"Title\": \"\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe9\x95\xb7\xe3", "does not parse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeAsset("it.lproj/Localizable.json", c.content);
        DesktopJavaSide::instance().clearLoggedLines();
        l10n()->setLanguage("it");
        EXPECT_EQ(getLocaleText("Play"), "Play");
        EXPECT_EQ(storedLanguage(), "it");
        EXPECT_TRUE(logged(c.logLine));
        // The file must still hold the same bytes, damaged or not: reading it never rewrites it.
        EXPECT_EQ(FileAccess::getInstance()->getStringFromFile("it.lproj/Localizable.json"), c.content);
    }
}

TEST_F(BrokenLocalisationFileTest, MembersThatAreNotTextShowTheirKey) {
    // A number can be shown as text, so 3 becomes "3". An object or an array cannot, so those two
    // fall back to their keys.
    writeAsset("es.lproj/Localizable.json", R"({"Play":"Jugar","Count":3,"Nested":{"a":"b"},"List":["x"]})");
    l10n()->setLanguage("es");
    EXPECT_EQ(getLocaleText("Play"), "Jugar");
    EXPECT_EQ(getLocaleText("Count"), "3");
    EXPECT_EQ(getLocaleText("Nested"), "Nested");
    EXPECT_EQ(getLocaleText("List"), "List");
    EXPECT_TRUE(logged("\"Nested\" is not text"));
}

TEST_F(LocalisationTest, ATranslationLongerThanItsKeyScalesTheFontDown) {
    // The factor is the key's length divided by the text's: 10 / 20 gives 0.5. "Short" with its
    // text "Hi" would give 5 / 2, but the factor stops at 1, so a font is never enlarged. A
    // missing key is shown as itself and also gives 1.
    EXPECT_FLOAT_EQ(LocalisedStringMultiplicationFactor(BoxedString::create("TenBytes!!")), 0.5f);
    EXPECT_FLOAT_EQ(LocalisedStringMultiplicationFactor(BoxedString::create("Short")), 1.0f);
    EXPECT_FLOAT_EQ(LocalisedStringMultiplicationFactor(BoxedString::create("Play")), 1.0f);
    EXPECT_FLOAT_EQ(LocalisedStringMultiplicationFactor(BoxedString::create("Missing key")), 1.0f);
}

TEST_F(LocalisationTest, DeviceLanguageEnglishUSSwitchesOnlyWhenExactlyEnUS) {
    struct Case {
        const char* device;
        const char* expected;
    };
    // The comparison is exact, so "en-us" in small letters does not count, and a German device
    // leaves the language at "en".
    const std::vector<Case> cases = {{"en-US", "en-US"}, {"en", "en"}, {"en-us", "en"}, {"de", "en"}, {"", "en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        DesktopJavaSideConfig config = javaConfig();
        config.languageCode = c.device;
        installJavaSide(config);
        // Set again in each round, because the first row leaves the language at "en-US" and would
        // otherwise decide the rows after it.
        l10n()->setLanguage("en");
        l10n()->setLanguageEnglishUSIfDeviceLanguageEnglishUS();
        EXPECT_EQ(l10n()->getLanguage()->text(), c.expected);
    }
}

TEST_F(LocalisationTest, SupportedLocalesAreTheDownloadableOnes) {
    // The order is part of the comparison, and English is not in the list.
    EXPECT_EQ(LocalizationSystem::getSupportedLocales(),
              (std::vector<std::string>{"de", "es", "fr", "it", "ko", "pt-BR", "ru", "zh-Hans", "zh-Hant"}));
}

class LocaleAssetPathTest : public LocalisationTest {};

TEST_F(LocaleAssetPathTest, TheLanguageOnTheFirstFolderWinsOverTheFolderBeforeTheFile) {
    l10n()->setLanguage("de");
    // The files are added from the weakest match to the strongest and none is removed, so each
    // step shows the new variant winning over those already there.
    writeAsset("Assets/image/icon.png", "base");
    EXPECT_EQ(getLocaleFileName("Assets/image/icon.png"), "Assets/image/icon.png");
    writeAsset("Assets/image/de/icon.png", "folder before file");
    EXPECT_EQ(getLocaleFileName("Assets/image/icon.png"), "Assets/image/de/icon.png");
    writeAsset("Assets.de/image/icon.png", "first folder");
    EXPECT_EQ(getLocaleFileName("Assets/image/icon.png"), "Assets.de/image/icon.png");
    EXPECT_EQ(getLocaleFileName("icon.png"), "icon.png") << "a path without a folder is left alone";
}

TEST_F(LocaleAssetPathTest, EnglishVariantsAreFoundOnceEnglishWasStored) {
    writeAsset("Assets/image/en/icon.png", "english");
    // No language is chosen in this test, so the folder name "en" comes from the default the first
    // lookup settles on.
    EXPECT_EQ(getLocaleFileName("Assets/image/icon.png"), "Assets/image/en/icon.png");
}

TEST_F(LocaleAssetPathTest, VoiceOverNeverPlaysEnglishUnderATranslation) {
    struct Case {
        const char* name;
        const char* language;
        bool frenchVoicePresent;
        const char* expected;
    };
    // For German both a French and a plain recording exist, yet the answer is empty: silence is
    // preferred to a voice in another language. "en-IN" counts as English and gets the plain file.
    const std::vector<Case> cases = {
        {"own voice", "fr", true, "Assets/audio/fr/hello.mp3"},
        {"no own voice", "de", true, ""},
        {"English variant", "en-IN", true, "Assets/audio/hello.mp3"},
    };
    writeAsset("Assets/audio/hello.mp3", "en");
    writeAsset("Assets/audio/fr/hello.mp3", "fr");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        l10n()->setLanguage(c.language);
        EXPECT_EQ(getLocaleVOFileName("Assets/audio/hello.mp3"), c.expected);
    }
    l10n()->setLanguage("fr");
    // A path without a folder gives no voice file under French, whereas getLocaleFileName hands
    // such a path back unchanged.
    EXPECT_EQ(getLocaleVOFileName("hello.mp3"), "");
}

}  // namespace
