/*
 * Checks the text an Equation shows for its two numbers and operator. A negative number counts as
 * missing, and which numbers are present decides between the two-number, one-number and
 * operator-first forms. The decimal operator also keeps state: the first request for the text
 * settles a format mode, later requests reuse it, and copying and cloning treat it differently.
 * Tests of that mode therefore set the random script before asking for any text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MathTestSupport.h"
#include "engine/BoxedString.h"
#include "math/Equation.h"
#include "math/answers/IntegralAnswer.h"

namespace {

class EquationText : public ::testing::Test {
protected:
    void TearDown() override { drainPool(); }

    static Equation* equationOf(int num1, int num2, char op) {
        Equation* equation = Equation::create();
        equation->setNum1(num1);
        equation->setNum2(num2);
        equation->setOp(op);
        return equation;
    }
};

struct TextCase {
    const char* name;
    int num1;
    int num2;
    char op;
    std::string text;
};

TEST_F(EquationText, OperatorTableGivesTheCandyText) {
    // Zero is a real operand ("0" for the single number), while -3 is as absent as -1. An operator
    // that does not fit gives one space, not the empty text. The literal for the division sign is
    // split before the 3 because a hex escape would otherwise swallow that digit.
    const std::vector<TextCase> cases = {
        {"addition", 12, 7, '+', "12+7"},
        {"subtraction", 12, 7, '-', "12-7"},
        {"multiplicationIsTheLetterX", 12, 3, '*', "12x3"},
        {"divisionIsTheDivisionSign", 12, 3, '/', "12\xC3\xB7" "3"},
        {"lessThan", 3, 9, '<', "3<9"},
        {"greaterThan", 9, 3, '>', "9>3"},
        {"uprightFractionStacksWithABar", 3, 4, 'v', "3\n\xE2\x80\x95\n4"},
        {"primeWithTwoNumbersIsBlank", 7, 3, 'p', " "},
        {"fillerWithTwoNumbersIsBlank", 7, 3, 'i', " "},
        {"unknownOperatorWithTwoNumbers", 12, 3, '#', " "},
        {"primeShowsTheNumber", 7, -1, 'p', "7"},
        {"multipleShowsTheNumber", 12, -1, 'm', "12"},
        {"factorShowsTheNumber", 6, -1, 'f', "6"},
        {"singleNumber", 0, -1, 's', "0"},
        {"fillerIsEmpty", 5, -1, 'i', ""},
        {"additionWithOneNumberIsBlank", 5, -1, '+', " "},
        {"divisionWithOneNumberIsBlank", 5, -1, '/', " "},
        {"unknownOperatorWithOneNumber", 5, -1, '#', " "},
        {"onlyNum1NegativeShowsOperatorAndNum2", -1, 5, '-', "-5"},
        {"onlyNum1NegativeWithPlus", -3, 12, '+', "+12"},
        {"bothNegativeIsEmpty", -1, -1, '+', ""},
    };
    for (const TextCase& c : cases) {
        Equation* equation = equationOf(c.num1, c.num2, c.op);
        EXPECT_EQ(c.text, equation->description()->text()) << c.name;
        // The length is in UTF-8 bytes, not characters: "12÷3" counts 5, since the division sign
        // takes two.
        EXPECT_EQ(static_cast<int>(c.text.size()), equation->length()) << c.name;
    }
}

TEST_F(EquationText, BlankHasNoOperandsAndTheEmptyText) {
    Equation* blank = Equation::createBlank();
    EXPECT_EQ(-1, blank->getNum1());
    EXPECT_EQ(-1, blank->getNum2());
    EXPECT_EQ(0, blank->getOp());
    EXPECT_FALSE(blank->getIsCorrect());
    EXPECT_EQ(nullptr, blank->getAnswer());
    EXPECT_EQ(nullptr, blank->getSkillType());
    EXPECT_EQ("", blank->description()->text());
    // Still -1, meaning not settled, although the text was just asked for: a blank has no decimal
    // to format.
    EXPECT_EQ(-1, blank->getDecimalFormatMode());
}

// 3/20 is 0.15 and one decimal would lose a digit, so there is nothing to choose. Mode 0 stands
// for this fixed two-decimal form, and repeated calls keep it.
TEST_F(EquationText, SmallOverLargeDecimalAlwaysShowsTwoDecimals) {
    ScriptedRandom random({});
    Equation* equation = equationOf(3, 20, 'd');
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ("0.15", equation->description()->text());
    }
    EXPECT_EQ(0, equation->getDecimalFormatMode());
    EXPECT_EQ(0u, random.remaining());
}

TEST_F(EquationText, DecimalChoiceIsDrawnOnceAndKept) {
    struct DrawCase {
        const char* name;
        std::uint32_t raw;  // 1 + raw % 100 is the draw
        std::string text;
        int mode;
    };
    // The border lies between draws 50 and 51: raw 49 becomes 50 and gives one decimal, raw 50
    // becomes 51 and gives two. Mode 1 records two decimals and mode 2 records one.
    const std::vector<DrawCase> cases = {
        {"draw51GivesTwoDecimals", 50, "0.60", 1},
        {"draw100GivesTwoDecimals", 99, "0.60", 1},
        {"draw50GivesOneDecimal", 49, "0.6", 2},
        {"draw1GivesOneDecimal", 0, "0.6", 2},
    };
    for (const DrawCase& c : cases) {
        // A second draw that would choose the other text if it were made.
        ScriptedRandom random({c.raw, c.raw < 50 ? 99u : 0u});
        Equation* equation = equationOf(12, 20, 'd');
        EXPECT_EQ(c.text, equation->description()->text()) << c.name;
        EXPECT_EQ(c.mode, equation->getDecimalFormatMode()) << c.name;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c.text, equation->description()->text()) << c.name;
        }
        // Two values were scripted, so one left over proves that the four requests for the text
        // drew once.
        EXPECT_EQ(1u, random.remaining()) << c.name << ": only one draw";
    }
}

TEST_F(EquationText, CopyKeepsTheTargetsDecimalModeAndCloneStartsAfresh) {
    ScriptedRandom random({0});  // one decimal for the source
    Equation* source = equationOf(12, 20, 'd');
    source->setIsCorrect(true);
    source->setAnswer(IntegralAnswer::create(7));
    source->setCorrectAnswer(IntegralAnswer::create(9));
    ASSERT_EQ("0.6", source->description()->text());

    Equation* target = equationOf(3, 20, 'd');
    ASSERT_EQ("0.15", target->description()->text());  // mode 0
    // Numbers, answers and the correct flag come over, but the target's settled mode 0 stays. That
    // is why 12/20 reads "0.60" here and "0.6" in the source.
    target->copyFrom(source);
    EXPECT_EQ(0, target->getDecimalFormatMode());
    EXPECT_EQ("0.60", target->description()->text());
    EXPECT_TRUE(target->getIsCorrect());
    EXPECT_EQ(source->getAnswer(), target->getAnswer());
    EXPECT_EQ(source->getCorrectAnswer(), target->getCorrectAnswer());

    Answer* replacement = IntegralAnswer::create(11);
    Equation* clone = source->cloneWithAnswer(replacement);
    // The clone has no mode yet and would make its own draw at its first text, so it may read
    // differently from the source. The correct answer is the same shared object; only the answer
    // is replaced.
    EXPECT_EQ(-1, clone->getDecimalFormatMode());
    EXPECT_EQ(replacement, clone->getAnswer());
    EXPECT_EQ(source->getCorrectAnswer(), clone->getCorrectAnswer());
    EXPECT_EQ(12, clone->getNum1());
    EXPECT_EQ(20, clone->getNum2());
    EXPECT_EQ(11, clone->intAnswer());
    EXPECT_EQ(7, source->intAnswer()) << "the original keeps its value";
}

}  // namespace
