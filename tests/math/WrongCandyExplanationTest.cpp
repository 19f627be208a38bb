/*
 * Pins down the exact text that explains a wrong candy for each prompt. A table row gives the
 * prompt, the candy's equation and value and the board's answer; explain() turns these into the
 * engine's objects and returns the message for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MathTestSupport.h"
#include "engine/BoxedString.h"
#include "math/answers/IntegralAnswer.h"

namespace {

class WrongCandyExplanation : public ::testing::Test {
protected:
    void TearDown() override { drainPool(); }

    // The message is asked of the candy's own value, and the board's answer goes in as the last
    // argument; swapping them would turn "12 > 10" round.
    static std::string explain(const std::string& prompt, const std::string& equation, int value, int correct) {
        return IntegralAnswer::create(value)->getFormattedErrorMessageString(
            BoxedString::create(prompt), BoxedString::create(equation), IntegralAnswer::create(correct));
    }
};

struct ExplanationCase {
    const char* name;
    const char* prompt;
    const char* equation;
    int value;
    int correct;
    std::string text;
};

TEST_F(WrongCandyExplanation, TextsForEveryPrompt) {
    // Spaces and line breaks count. The comparison line appears only when value and answer differ:
    // 12 against 10 gives "12 > 10", while 10 against 10 goes straight to the advice. Prompts are
    // matched by exact case, and the prime and composite rows pass -1 as their texts name no board
    // answer.
    const std::vector<ExplanationCase> cases = {
        {"equalTo", "Equal To", "3+9", 12, 10, "3+9 = 12"},
        {"notEqualTo", "Not Equal To", "5+5", 10, 10, "5+5 = 10"},
        {"lessThanAbove", "Less Than", "3+9", 12, 10, "3+9 = 12 \n 12 > 10 \n Choose candies < 10"},
        {"lessThanOnTheAnswer", "Less Than", "4+6", 10, 10, "4+6 = 10 \n Choose candies < 10"},
        {"greaterThanBelow", "Greater Than", "2+5", 7, 10, "2+5 = 7 \n 7 < 10 \n Choose candies > 10"},
        {"greaterThanOnTheAnswer", "Greater Than", "4+6", 10, 10, "4+6 = 10 \n Choose candies > 10"},
        {"multiplesOf", "Multiples Of", "14", 14, 4, "14 Is Not\nMultiple Of 4"},
        {"factorsOf", "Factors Of", "5", 5, 12, "5 Is Not\nFactor Of 12"},
        {"selectAllPrimes", "Select All Primes", "9", 9, -1, "9 Is Not Prime Number.\nFactors of 9 = 1, 3, 9"},
        {"selectAllComposite", "Select All Composite", "7", 7, -1, "7 Is Not\nComposite Number"},
        {"otherPrompt", "Name The Shape", "3+9", 12, 10, "Wrong Answer"},
        {"promptDifferingInCase", "less than", "3+9", 12, 10, "Wrong Answer"},
        {"noPrompt", "", "3+9", 12, 10, "Wrong Answer"},
    };
    for (const ExplanationCase& c : cases) {
        EXPECT_EQ(c.text, explain(c.prompt, c.equation, c.value, c.correct)) << c.name;
    }
}

}  // namespace
