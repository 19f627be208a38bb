/*
 * Checks the wrong-candy explanations with German as the chosen language. The fixture writes small
 * translation files into a temporary directory, points the file access at them and switches the
 * language before each test. One test compares the raw message strings, the other the labels built
 * from them by an equation and by a generator response. The file access, settings store and
 * localisation system are shared by the whole process, so TearDown has to put them back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MathTestSupport.h"
#include "app/LocalizationSystem.h"
#include "engine/BoxedString.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/SettingsStore.h"
#include "engine/TextLabel.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/answers/IntegralAnswer.h"

namespace {

// The explanation of a wrong candy in another language: every piece of it
// goes through the localiser, and the whole text once more as a key.
class WrongCandyLocalisation : public ::testing::Test {
protected:
    void SetUp() override {
        EngineThread::bindToCurrentThread();
        // mkdtemp replaces the X characters in place, so this must be a writable array and root_
        // can be set only after the call.
        char pattern[] = "/tmp/q2-math-l10n-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // The directories come first because an ofstream does not create them. Each stream is a
        // temporary that closes at the end of its statement, so the files are complete before
        // anything reads them.
        std::filesystem::create_directories(root_ + "/data");
        std::filesystem::create_directories(root_ + "/assets/de.lproj");
        std::filesystem::create_directories(root_ + "/assets/en.lproj");
        std::ofstream(root_ + "/assets/en.lproj/Localizable.json") << "{}";
        std::ofstream(root_ + "/assets/de.lproj/Localizable.json") << R"({
            "Choose candies": "W\u00e4hle Bonbons",
            "Is Not\nMultiple Of": "ist kein\nVielfaches von",
            "Is Not\nFactor Of": "ist kein\nTeiler von",
            "Is Not Prime Number.\nFactors of %s = %s": "ist keine Primzahl (100%).\nTeiler von %s = %s %d",
            "Is Not\nComposite Number": "ist keine\nzusammengesetzte Zahl",
            "Wrong Answer": "Falsche Antwort",
            "3+9 = 12": "Drei plus neun ist zw\u00f6lf"
        })";
        SettingsStore::getInstance()->close();
        FileAccess* files = FileAccess::getInstance();
        files->reset();
        files->setWritablePath(root_ + "/data/");
        files->setSearchPaths({root_ + "/assets/"});
        // The old instance goes, and the search path already points at the temporary assets,
        // before a new one is asked for German; in another order it could work from earlier files.
        LocalizationSystem::destroyInstance();
        LocalizationSystem::sharedLocalSystem()->setLanguage(std::string("de"));
    }

    void TearDown() override {
        LocalizationSystem::destroyInstance();
        drainPool();
        SettingsStore::getInstance()->close();
        FileAccess::getInstance()->reset();
        // With an error code passed in, a failed removal does not throw out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    static std::string explain(const std::string& prompt, const std::string& equation, int value, int correct) {
        return IntegralAnswer::create(value)->getFormattedErrorMessageString(
            BoxedString::create(prompt), BoxedString::create(equation), IntegralAnswer::create(correct));
    }

    std::string root_;
};

TEST_F(WrongCandyLocalisation, EveryFixedPieceIsTranslated) {
    struct Case {
        const char* name;
        const char* prompt;
        const char* equation;
        int value;
        int correct;
        std::string text;
    };
    // Expected texts are spelled in UTF-8 bytes: \xC3\xA4 is the a-umlaut. A hex escape runs on
    // while hex digits follow, so it ends correctly here only because the next letter is h. The
    // first row keeps "3+9 = 12" although that is a key, since here it is just one line of a
    // longer text.
    const std::vector<Case> cases = {
        {"lessThan", "Less Than", "3+9", 12, 10, "3+9 = 12 \n 12 > 10 \n W\xC3\xA4hle Bonbons < 10"},
        {"greaterThanOnTheAnswer", "Greater Than", "4+6", 10, 10, "4+6 = 10 \n W\xC3\xA4hle Bonbons > 10"},
        {"multiples", "Multiples Of", "14", 14, 4, "14 ist kein\nVielfaches von 4"},
        {"factors", "Factors Of", "5", 5, 12, "5 ist kein\nTeiler von 12"},
        // The translated pattern is text: only its two %s are filled.
        {"primes", "Select All Primes", "9", 9, -1, "9 ist keine Primzahl (100%).\nTeiler von 9 = 1, 3, 9 %d"},
        {"composite", "Select All Composite", "7", 7, -1, "7 ist keine\nzusammengesetzte Zahl"},
        {"other", "Name The Shape", "7", 7, 3, "Falsche Antwort"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, explain(c.prompt, c.equation, c.value, c.correct)) << c.name;
    }
}

// For "Equal To" the whole message is "3+9 = 12", which is itself a key, so the label shows its
// translation. The "Less Than" message has no key as a whole and stays as it was put together,
// with only its advice in German.
TEST_F(WrongCandyLocalisation, TheLabelShowsTheWholeTextLocalisedOnceMore) {
    Equation* candy = Equation::create();
    candy->setNum1(3);
    candy->setNum2(9);
    candy->setOp('+');
    candy->setAnswer(IntegralAnswer::create(12));
    candy->setCorrectAnswer(IntegralAnswer::create(10));
    auto* label = dynamic_cast<TextLabel*>(candy->getFormattedErrorMessage(makeTopic(1, "Equal To")));
    // The cast gives null for another kind of node, and the assertion ends the test before the
    // pointer is used.
    ASSERT_NE(nullptr, label);
    EXPECT_EQ("Drei plus neun ist zw\xC3\xB6lf", label->getString());

    EquationGeneratorResponse* response = EquationGeneratorResponse::create()->initWithTopicResultSubType(
        makeTopic(5, "Less Than"));
    auto* explanation = dynamic_cast<TextLabel*>(response->getErrorMessageEquationAnswer(candy, 12));
    ASSERT_NE(nullptr, explanation);
    EXPECT_EQ("3+9 = 12 \n 12 > 10 \n W\xC3\xA4hle Bonbons < 10", explanation->getString());

    // The value -1 asks for a filler's label. Its text is expected in English although the German
    // file has an entry for it, while font and size must match the explanation's label.
    auto* filler = dynamic_cast<TextLabel*>(response->getErrorMessageEquationAnswer(candy, -1));
    ASSERT_NE(nullptr, filler);
    EXPECT_EQ("Wrong Answer", filler->getString()) << "a filler's label is not the equation's explanation";
    EXPECT_EQ(label->getFontFile(), filler->getFontFile());
    EXPECT_EQ(label->getFontSize(), filler->getFontSize());
}

}  // namespace
