/*
 * Runs whole-number generators at the borders of their ranges, where a draw has one possible
 * result or none. A test fills a column record, turns it into a skill-type model, hands that model
 * and usually an answer to a generator, and compares the shown text, the value or a null result.
 * Scripted random values pin down single draws, while seeded ones repeat a draw often enough to
 * check a set of outcomes or a rate. The generators are held in a RefPtr, so they outlive a drain
 * of the pool in the middle of a test.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "MathTestSupport.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/answers/IntegralAnswer.h"
#include "math/generators/EqualityAdditionEquationGenerator.h"
#include "math/generators/EqualityDivisionEquationGenerator.h"
#include "math/generators/EqualityFactorEquationGenerator.h"
#include "math/generators/EqualityMultipleEquationGenerator.h"
#include "math/generators/EqualityMultiplicationEquationGenerator.h"
#include "math/generators/EqualityPrimeEquationGenerator.h"
#include "math/generators/EqualitySubtractionByMultipleOfEquationGenerator.h"
#include "math/generators/EqualitySubtractionEquationGenerator.h"
#include "math/generators/InEqualityAdditionEquationGenerator.h"
#include "math/generators/LessThanAdditionEquationGenerator.h"

namespace {

class GeneratorEdgeCases : public ::testing::Test {
protected:
    // By now the RefPtr locals of the test body are gone, so what the test left in the pool does
    // not carry over into the next one.
    void TearDown() override { drainPool(); }

    // The arguments come in pairs of lower and upper bound: right answers, wrong answers, then
    // num1. Other columns keep their defaults, so a test that depends on a multiplier, divisor or
    // factor count must set it on the returned record before calling makeSkillType.
    static SkillTypeColumns cols(float minA, float maxA, float minW, float maxW, int minN, int maxN) {
        SkillTypeColumns c;
        c.minAnswer = minA;
        c.maxAnswer = maxA;
        c.minWrongAnswer = minW;
        c.maxWrongAnswer = maxW;
        c.minNum1 = minN;
        c.maxNum1 = maxN;
        return c;
    }
    // Null becomes the text "<null>", so a table of cases can expect "no equation" as a string,
    // and a failed generation shows as a mismatch instead of a null dereference.
    static std::string textOf(Equation* equation) { return equation ? equation->description()->text() : "<null>"; }
};

TEST_F(GeneratorEdgeCases, AdditionWithoutCarryTakesOnlySplitsThatDoNotCarry) {
    RefPtr<EqualityAdditionEquationGenerator> generator(EqualityAdditionEquationGenerator::create());
    SkillTypeModel* skillType = makeSkillType("SkillTypeAdditionModel", cols(2, 20, 2, 20, 1, 20));
    {
        // Every split of 10 has a units sum of 10: eleven draws, then nothing.
        ScriptedRandom random({0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4});
        EXPECT_EQ(nullptr,
                  generator->generateEqualityEquationForChosenAnswersIsCorrect(skillType, IntegralAnswer::create(10), true));
        // The script holds fourteen values, so three left over prove that the search stopped after
        // eleven draws and did not run until the script was empty.
        EXPECT_EQ(3u, random.remaining()) << "eleven draws";
    }
    {
        // num1 drawn from 1..14: 7 (7+8 carries), then 12 (12+3); an odd order draw keeps it.
        ScriptedRandom random({6, 11, 1});
        // A scripted value is an offset from the lower bound 1: 6 gives num1 7 and 11 gives num1
        // 12. The units of 12+3 add up to 5, so nothing carries, and the third value settles the
        // order of the two numbers.
        Equation* equation =
            generator->generateEqualityEquationForChosenAnswersIsCorrect(skillType, IntegralAnswer::create(15), true);
        EXPECT_EQ("12+3", textOf(equation));
        EXPECT_EQ(15, equation->intAnswer());
        EXPECT_TRUE(equation->getIsCorrect());
    }
}

TEST_F(GeneratorEdgeCases, InequalityRangesOfTheAdditionFamily) {
    RefPtr<LessThanAdditionEquationGenerator> generator(LessThanAdditionEquationGenerator::create());
    SkillTypeModel* skillType = makeSkillType("SkillTypeAdditionModel", cols(2, 20, 2, 5, 1, 20));
    // For result sub-type 5 and the answer 7 the range ends at 6, one below the answer, even
    // though maxWrongAnswer is 5.
    EXPECT_EQ(2, generator->getMinNum1InequalityTypeChosenAnswer(skillType, 5, 7));
    EXPECT_EQ(6, generator->getMaxNum1InequalityTypeChosenAnswer(skillType, 5, 7));
    // Sub-type 6 starts one above the answer, at 8. The column's upper bound 5 lies below that,
    // and the upper end still comes out as 8, so the range holds one value and is never reversed
    // here.
    EXPECT_EQ(8, generator->getMinNum1InequalityTypeChosenAnswer(skillType, 6, 7));
    EXPECT_EQ(8, generator->getMaxNum1InequalityTypeChosenAnswer(skillType, 6, 7)) << "maxWrongAnswer 5 draws only 8";
    EXPECT_EQ(2, generator->getMinNum1InequalityTypeChosenAnswer(skillType, 1, 7));
    EXPECT_EQ(5, generator->getMaxNum1InequalityTypeChosenAnswer(skillType, 1, 7));

    // Wrong values 1 and 2 with the answer 2: nothing qualifies.
    RefPtr<EqualityAdditionEquationGenerator> equality(EqualityAdditionEquationGenerator::create());
    SkillTypeModel* narrow = makeSkillType("SkillTypeAdditionModel", cols(2, 2, 1, 2, 1, 5));
    SeededRandom seeded(3);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(nullptr, equality->generateWrongEquationForIndexChosenAnswersAllAnswers(narrow, 0,
                                                                                         IntegralAnswer::create(2)));
    }
}

TEST_F(GeneratorEdgeCases, SubtractionMultiplicationAndDivisionSpecialAnswers) {
    RefPtr<EqualitySubtractionEquationGenerator> subtraction(EqualitySubtractionEquationGenerator::create());
    SkillTypeModel* upToTwenty = makeSkillType("SkillTypeSubtractionModel", cols(2, 20, 2, 20, 0, 20));
    // num1 may not exceed 20, so only 20-0 would reach 20, and a subtraction that takes away
    // nothing is not offered.
    EXPECT_EQ(nullptr, subtraction->generateEqualityEquationForChosenAnswersIsCorrect(upToTwenty,
                                                                                     IntegralAnswer::create(20), true));

    SkillTypeColumns table = cols(4, 40, 4, 4, 1, 10);
    table.correctMultiplier = 4;
    SkillTypeModel* tableOfFour = makeSkillType("SkillTypeMultiplicationModel", table);
    RefPtr<EqualityMultiplicationEquationGenerator> multiplication(EqualityMultiplicationEquationGenerator::create());
    EXPECT_EQ(nullptr, multiplication->generateEqualityEquationForChosenAnswersIsCorrect(tableOfFour,
                                                                                        IntegralAnswer::create(14), true));
    SeededRandom seeded(11);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ("4x3", textOf(multiplication->generateEqualityEquationForChosenAnswersIsCorrect(
                             tableOfFour, IntegralAnswer::create(12), true)));
    }
    // Counts the correct candies in a run of 36 for the answer 12. They can only read 4x3, so the
    // difference between the two counts comes from the repetition limit alone.
    auto correctCount = [&](bool ignoreLimit) {
        EquationGeneratorResponse* response =
            multiplication
                ->generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
                    tableOfFour, makeTopic(1), IntegralAnswer::create(12), nullptr, 36, ignoreLimit);
        return response->getCorrectEquations()->count();
    };
    EXPECT_EQ(4u, correctCount(false)) << "one text, at most four times";
    // Lifting the limit does not make the whole run correct: 15 of the 36 is where the repeats
    // end.
    EXPECT_EQ(15u, correctCount(true));

    SkillTypeColumns byThree = cols(1, 10, 3, 3, 1, 10);
    byThree.correctDivisor = 3;
    RefPtr<EqualityDivisionEquationGenerator> division(EqualityDivisionEquationGenerator::create());
    Equation* fifteenByThree = division->generateEqualityEquationForChosenAnswersIsCorrect(
        makeSkillType("SkillTypeDivisionModel", byThree), IntegralAnswer::create(5), true);
    // The literal is split on purpose: a hex escape takes in every hex digit that follows, so an
    // unbroken "\xB73" would swallow the 3. The two bytes are the division sign in UTF-8, and the
    // dividend is the answer times the divisor, 5 times 3.
    EXPECT_EQ("15\xC3\xB7" "3", textOf(fifteenByThree));
    EXPECT_EQ(5, fifteenByThree->intAnswer());

    SkillTypeColumns byZero = byThree;
    byZero.correctDivisor = 0;
    EXPECT_EQ(nullptr, division->generateEqualityEquationForChosenAnswersIsCorrect(
                           makeSkillType("SkillTypeDivisionModel", byZero), IntegralAnswer::create(5), true));
    SkillTypeColumns tableOfZero = table;
    tableOfZero.correctMultiplier = 0;
    // With a multiplier of 0 the null comes as early as the choice of the answer, before an
    // equation is asked for.
    EXPECT_EQ(nullptr, multiplication->chooseNextAnswerAndReference(
                           makeSkillType("SkillTypeMultiplicationModel", tableOfZero), BoxedString::create("12")));
}

TEST_F(GeneratorEdgeCases, LessThanWrongCandiesSitOnTheAnswerAboutOneTimeInFive) {
    RefPtr<LessThanAdditionEquationGenerator> generator(LessThanAdditionEquationGenerator::create());
    // Held in a RefPtr, unlike the models of the other tests, because the loop drains the pool
    // while the skill type is still in use.
    RefPtr<SkillTypeModel> skillType(makeSkillType("SkillTypeAdditionModel", cols(5, 18, 2, 30, 0, 20)));
    SeededRandom seeded(99);
    int made = 0;
    int onTheAnswer = 0;
    for (int i = 0; i < 4000; ++i) {
        Equation* wrong =
            generator->generateWrongEquationForIndexChosenAnswersAllAnswers(skillType.get(), 0, IntegralAnswer::create(13));
        if (wrong == nullptr) continue;
        ++made;
        onTheAnswer += wrong->intAnswer() == 13;
        EXPECT_GE(wrong->intAnswer(), 13);
        // Keeps thousands of equations and answers from piling up until TearDown. The value of
        // wrong has to be read before this point, since the drain may free it.
        if (i % 200 == 0) drainPool();
    }
    // Stops when too few candies were made, which also rules out a division by zero below. With
    // 3000 samples at a rate of 0.2 the standard deviation is about 0.007, so the margin of 0.04
    // leaves ample room for chance.
    ASSERT_GT(made, 3000);
    EXPECT_NEAR(0.2, static_cast<double>(onTheAnswer) / made, 0.04);
}

TEST_F(GeneratorEdgeCases, AnswerChoiceForLessThanSkipsAnswersOfTwoOrLess) {
    RefPtr<LessThanAdditionEquationGenerator> generator(LessThanAdditionEquationGenerator::create());
    SkillTypeModel* upToThree = makeSkillType("SkillTypeAdditionModel", cols(1, 3, 1, 9, 0, 9));
    SeededRandom seeded(5);
    for (int i = 0; i < 50; ++i) {
        // The range offers 1, 2 and 3, but sub-type 5 turns down the first two, so each of the
        // fifty rounds must end on 3.
        Answer* answer = generator->chooseAnswerWithLastSessionAnswerAndResultSubType(upToThree, nullptr,
                                                                                     makeResultSubType(5));
        ASSERT_NE(nullptr, answer);
        EXPECT_EQ(3, answer->intValue());
    }
    std::set<int> others;
    RefPtr<EqualityAdditionEquationGenerator> equality(EqualityAdditionEquationGenerator::create());
    for (int i = 0; i < 200; ++i) {
        others.insert(equality->chooseAnswerWithLastSessionAnswerAndResultSubType(upToThree, nullptr,
                                                                                 makeResultSubType(1))
                          ->intValue());
    }
    EXPECT_EQ((std::set<int>{1, 2, 3}), others) << "other result sub-types take small answers too";

    // No answer above 2 at all: the bounded redraw gives up with null.
    SkillTypeModel* upToTwo = makeSkillType("SkillTypeAdditionModel", cols(1, 2, 1, 9, 0, 9));
    EXPECT_EQ(nullptr,
              generator->chooseAnswerWithLastSessionAnswerAndResultSubType(upToTwo, nullptr, makeResultSubType(5)));

    // The previous play's answer is avoided.
    SkillTypeModel* fourOrFive = makeSkillType("SkillTypeAdditionModel", cols(4, 5, 1, 9, 0, 9));
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(5, equality->chooseNextAnswerAndReference(fourOrFive, BoxedString::create("4"))->intValue());
    }
}

TEST_F(GeneratorEdgeCases, TakingAwayAMultipleStartsAtMostAtTheLargestMinuend) {
    RefPtr<EqualitySubtractionByMultipleOfEquationGenerator> generator(
        EqualitySubtractionByMultipleOfEquationGenerator::create());
    struct MinuendCase {
        const char* name;
        int minMultiplier;
        int value;  // the single wrong value the range allows
        const char* shown;
    };
    // maxNum1 50, multiples of 10; the answer is 20.
    const std::vector<MinuendCase> cases = {
        {"aValueOfMaxNum1TakesAwayNothing", 0, 50, "50-0"},
        {"aValueOfMaxNum1WithAMultiplierOfOneHasNone", 1, 50, "<null>"},
        {"aValueJustAboveMaxNum1IsNoCandy", 0, 55, "<null>"},
        {"aValueBelowMaxNum1TakesAwayUpToIt", 1, 40, "50-10"},
    };
    for (const MinuendCase& c : cases) {
        // Equal lower and upper wrong bounds leave a single value to draw. The minuend is that
        // value plus a multiple of 10 and may be at most 50: 40 with a multiplier of 1 gives
        // 50-10, while 50 with a multiplier of 1 would need 60 and yields nothing.
        SkillTypeColumns columns = cols(10, 50, static_cast<float>(c.value), static_cast<float>(c.value), 0, 50);
        columns.num2MultipleOf = 10;
        columns.minMultiplier = c.minMultiplier;
        columns.maxMultiplier = 5;
        SkillTypeModel* skillType = makeSkillType("SkillTypeSubtractionByMultipleOfModel", columns);
        SeededRandom seeded(3);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(c.shown, textOf(generator->generateWrongEquationForIndexChosenAnswersAllAnswers(
                                   skillType, 0, IntegralAnswer::create(20))))
                << c.name;
        }
        // The answer itself may not be maxNum1: nothing would be taken away.
        EXPECT_EQ(nullptr, generator->generateCorrectEquationForIndexChosenAnswers(skillType, 0, IntegralAnswer::create(50)))
            << c.name;
        drainPool();
    }
}

TEST_F(GeneratorEdgeCases, MultiplesFactorsAndPrimes) {
    SeededRandom seeded(21);
    RefPtr<EqualityMultipleEquationGenerator> multiples(EqualityMultipleEquationGenerator::create());
    SkillTypeModel* multiplesOfThree = makeSkillType("SkillTypeMultipleModel", cols(2, 30, 2, 30, 2, 10));
    // The set drops repeats, so 200 draws have to bring up each expected multiple at least once
    // and no other; 9 is the highest, although maxAnswer is 30.
    std::set<std::string> shown;
    for (int i = 0; i < 200; ++i) {
        shown.insert(textOf(multiples->generateCorrectEquationForIndexChosenAnswers(multiplesOfThree, 0,
                                                                                    IntegralAnswer::create(3))));
    }
    EXPECT_EQ((std::set<std::string>{"3", "6", "9"}), shown);
    SkillTypeModel* onlyZero = makeSkillType("SkillTypeMultipleModel", cols(2, 30, 2, 30, 0, 0));
    EXPECT_EQ(nullptr, multiples->chooseNextAnswerAndReference(onlyZero, nullptr)) << "no multiples of 0";
    // With the previous play's number to avoid, 0 stays out too: every
    // candy would read 0 and its range divides by it.
    SkillTypeModel* zeroToTwo = makeSkillType("SkillTypeMultipleModel", cols(2, 30, 2, 30, 0, 2));
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(1, multiples->chooseNextAnswerAndReference(zeroToTwo, BoxedString::create("2"))->intValue());
    }
    EXPECT_EQ(nullptr, multiples->generateCorrectEquationForIndexChosenAnswers(zeroToTwo, 0, IntegralAnswer::create(0)));
    EXPECT_EQ(nullptr, multiples->generateWrongEquationForIndexChosenAnswersAllAnswers(zeroToTwo, 0, IntegralAnswer::create(0)));

    RefPtr<EqualityFactorEquationGenerator> factors(EqualityFactorEquationGenerator::create());
    SkillTypeColumns fourToEight = cols(4, 8, 1, 20, 1, 10);
    // Each number from 4 to 8 has at least two factors, 1 and itself, so this minimum rules none
    // of them out and only the previous number 6 is missing from the result.
    fourToEight.minFactorsRequired = 2;
    SkillTypeModel* factorSkill = makeSkillType("SkillTypeFactorModel", fourToEight);
    std::set<int> answers;
    for (int i = 0; i < 200; ++i) {
        answers.insert(factors->chooseNextAnswerAndReference(factorSkill, BoxedString::create("6"))->intValue());
    }
    EXPECT_EQ((std::set<int>{4, 5, 7, 8}), answers) << "the previous play's number is not asked again";
    SkillTypeColumns noneWithSix = cols(2, 3, 1, 20, 1, 10);
    noneWithSix.minFactorsRequired = 6;
    EXPECT_EQ(nullptr, factors->chooseNextAnswerAndReference(makeSkillType("SkillTypeFactorModel", noneWithSix), nullptr))
        << "the bounded search gives up";

    RefPtr<EqualityPrimeEquationGenerator> primes(EqualityPrimeEquationGenerator::create());
    // The answer is -1 even with both arguments null, so it is not drawn from the skill type's
    // range.
    EXPECT_EQ(-1, primes->chooseNextAnswerAndReference(nullptr, nullptr)->intValue());
    SkillTypeModel* onlyOne = makeSkillType("SkillTypePrimeModel", cols(1, 1, 4, 4, 1, 10));
    EXPECT_EQ(nullptr,
              primes->generateCorrectEquationForIndexChosenAnswers(onlyOne, 0, IntegralAnswer::create(-1)))
        << "1 is not prime";
    // The wrong range runs from 4 to 4, so the candy must read 4. It is marked incorrect and
    // carries the board's answer -1 as its correct answer, not its own value.
    Equation* four = primes->generateWrongEquationForIndexChosenAnswersAllAnswers(onlyOne, 0, IntegralAnswer::create(-1));
    EXPECT_EQ("4", textOf(four));
    EXPECT_FALSE(four->getIsCorrect());
    EXPECT_EQ(-1, four->getCorrectAnswer()->intValue());
}

}  // namespace
