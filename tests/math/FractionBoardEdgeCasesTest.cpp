/*
 * Pins down corner cases of the fraction, whole-number, sum, decimal, comparison and shape
 * generators by narrowing the column ranges until few draws remain. A test fills a FractionColumns
 * record, turns it into a skill type, seeds the random draws and asks a generator for an answer or
 * a candy. It then checks the shown text, the stored operands, the log or a null result. Null is
 * an expected outcome here: it means that no allowed fraction could be made. Where the outcome
 * depends on chance, a loop over many seeds gathers results before they are judged, so the seed
 * has to be set ahead of the generator call.
 */
#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>

#include "FractionGeometryRecords.h"
#include "MathTestSupport.h"
#include "data/models/skilltypes/SkillTypeFractionModel.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/answers/DecimalAnswer.h"
#include "math/answers/FractionAdditionAnswer.h"
#include "math/answers/FractionAnswer.h"
#include "math/answers/GeometryFractionAnswer.h"
#include "math/answers/WholeFractionAnswer.h"
#include "math/generators/BaseDecimalEquationGenerator.h"
#include "math/generators/EqualityAdditionOfFractionEquationGenerator.h"
#include "math/generators/EqualityDecimalEquivalentFractionEquationGenerator.h"
#include "math/generators/EqualityFractionEquationGenerator.h"
#include "math/generators/EqualityFractionEquivalentDecimalEquationGenerator.h"
#include "math/generators/EqualityWholeNumberFractionEquationGenerator.h"
#include "math/generators/GeometryPartitionShapeIntoEqualSharesEquationGenerator.h"
#include "math/generators/LessThanFractionEquationGenerator.h"

namespace {

// Adds two small helpers to the shared fixture. The parameterised decimal tests further down
// derive from this class as well, so a change to a helper reaches them too.
class FractionBoardEdgeCases : public ShapeSheetsFixture {
protected:
    // Takes three min/max pairs in the order numerator, denominator, multiplier. Giving a pair the
    // same number twice pins that column, as range(12, 12, 1, 6, 1, 4) does for a numerator of 12.
    // Columns not named here, such as minAnswer, isVisual and subType, keep their defaults until
    // the test sets them on the returned record.
    static FractionColumns range(int minNum1, int maxNum1, int minDen, int maxDen, int minMult, int maxMult) {
        FractionColumns c;
        c.minNum1 = minNum1;
        c.maxNum1 = maxNum1;
        c.minDenominator = minDen;
        c.maxDenominator = maxDen;
        c.minMultiplier = minMult;
        c.maxMultiplier = maxMult;
        return c;
    }
    static std::string shown(Equation* e) { return e->description()->text(); }
};

// Multipliers 1, 2 and 3 would turn 1/5 into 1/5, 2/10 and 3/15. The last one passes the supported
// denominator of 10 and must not appear.
TEST_F(FractionBoardEdgeCases, AFifthIsShownInTenthsButNeverInFifteenths) {
    SkillTypeModel* skillType = makeFractionSkillType("SkillTypeFractionModel", range(1, 9, 2, 10, 1, 3));
    // The limit equals the largest denominator column, 10, and not that column times the largest
    // multiplier, which would be 30 and would let 3/15 through.
    ASSERT_EQ(static_cast<SkillTypeFractionModel*>(skillType)->getMaxSupportedDenominator(), 10);
    RefPtr<EqualityFractionEquationGenerator> generator(EqualityFractionEquationGenerator::create());
    FractionAnswer* fifth = FractionAnswer::create(1, 5, 1, false);
    std::set<std::string> texts;
    for (unsigned s = 0; s < 200; ++s) {
        SeededRandom seed(s);
        Equation* candy = generator->generateCorrectEquationForIndexChosenAnswers(skillType, 0, fifth);
        ASSERT_NE(candy, nullptr);
        texts.insert(shown(candy));
    }
    // Comparing whole sets checks both directions: a third text such as 3/15 fails, and so does a
    // generator that sticks to one of the two forms for all 200 seeds.
    EXPECT_EQ(texts, (std::set<std::string>{"1\n\u2015\n5", "2\n\u2015\n10"}));
}

TEST_F(FractionBoardEdgeCases, TwoSixthsIsNeverAWrongCandyForOneThird) {
    // Numerators 1..2 over 3..6 draw 2/6 often; it equals 1/3 exactly.
    SkillTypeModel* skillType = makeFractionSkillType("SkillTypeFractionModel", range(1, 2, 2, 6, 1, 1));
    RefPtr<EqualityFractionEquationGenerator> generator(EqualityFractionEquationGenerator::create());
    FractionAnswer* third = FractionAnswer::create(1, 3, 1, false);
    int made = 0;
    for (unsigned s = 0; s < 300; ++s) {
        SeededRandom seed(s);
        Equation* candy = generator->generateWrongEquationForIndexChosenAnswersAllAnswers(skillType, 0, third);
        // A null is a draw that found no usable fraction, so it is skipped here and left out of
        // the count.
        if (candy == nullptr) continue;
        ++made;
        const Reading r = readFraction(shown(candy));
        ASSERT_TRUE(r.ok);
        // Ratios compare by value, so 2/6 counts as 1/3 even though its text differs.
        EXPECT_NE(r.value, Ratio::of(1, 3)) << shown(candy);
    }
    // Without this lower bound the test would also pass if nearly all draws came back null and
    // hardly any candy was looked at.
    EXPECT_GT(made, 100);
}

TEST_F(FractionBoardEdgeCases, ADenominatorOfSevenIsNeverDrawnWhateverTheRanges) {
    // Candidate denominators run from the numerator up: 7/7 is the only draw.
    SkillTypeModel* sevenths = makeFractionSkillType("SkillTypeFractionModel", range(7, 7, 7, 7, 1, 1));
    // Numerators 1 to 6 over a denominator pinned to 7, with whole-number answers from 1 to 3 and
    // wrong values up to 6.
    FractionColumns c = range(1, 6, 7, 7, 1, 1);
    c.minAnswer = 1;
    c.maxAnswer = 3;
    c.maxWrongAnswer = 6;
    SkillTypeModel* wholeSevenths = makeFractionSkillType("SkillTypeWholeNumberFractionModel", c);
    RefPtr<EqualityFractionEquationGenerator> fractions(EqualityFractionEquationGenerator::create());
    RefPtr<EqualityWholeNumberFractionEquationGenerator> wholes(EqualityWholeNumberFractionEquationGenerator::create());
    SeededRandom seed(3);
    // The answer choice draws denominators from numerator..7: only 7 when the numerator is 7.
    SkillTypeModel* onlySevens = makeFractionSkillType("SkillTypeFractionModel", range(7, 7, 7, 7, 1, 1));
    EXPECT_EQ(fractions->chooseNextAnswerAndReference(onlySevens, nullptr), nullptr);
    // 7/7 is 1 and the answer is 1/2, so the draw would be a valid wrong candy by value. The null
    // therefore comes from the denominator and not from the equality check.
    EXPECT_EQ(fractions->generateWrongEquationForIndexChosenAnswersAllAnswers(sevenths, 0,
                                                                               FractionAnswer::create(1, 2, 1, false)),
              nullptr);
    // None of 1/7 to 6/7 equals 2 either, so here too an equal value cannot explain the null.
    EXPECT_EQ(wholes->generateWrongEquationForIndexChosenAnswersAllAnswers(
                  wholeSevenths, 0, WholeFractionAnswer::create(2, 1, 1, false)),
              nullptr);
}

TEST_F(FractionBoardEdgeCases, AWholeNumberOfThreeFromTwelveIsTwelveOverFour) {
    // The numerator is pinned, so the denominator follows from the answer: 12 / 3 = 4, which lies
    // inside the range 1 to 6.
    FractionColumns c = range(12, 12, 1, 6, 1, 4);
    c.minAnswer = 1;
    c.maxAnswer = 6;
    SkillTypeModel* skillType = makeFractionSkillType("SkillTypeWholeNumberFractionModel", c);
    RefPtr<EqualityWholeNumberFractionEquationGenerator> generator(EqualityWholeNumberFractionEquationGenerator::create());
    SeededRandom seed(1);
    Equation* candy =
        generator->generateCorrectEquationForIndexChosenAnswers(skillType, 0, WholeFractionAnswer::create(3, 1, 1, false));
    ASSERT_NE(candy, nullptr);
    EXPECT_EQ(shown(candy), "12\n\u2015\n4");
    // The operands hold the fraction on the candy, 12 and 4, and not the whole number 3 that it
    // equals.
    EXPECT_EQ(candy->getNum1(), 12);
    EXPECT_EQ(candy->getNum2(), 4);
    EXPECT_TRUE(candy->getIsCorrect());
}

// Unlike the drawn sevens in the test before last, this 7 is worked out from numerator and answer,
// 14 / 2, and the written form accepts it.
TEST_F(FractionBoardEdgeCases, AWholeNumberMayBeShownInSevenths) {
    // Numerator 14 over the whole number 2: only sevenths.
    FractionColumns c = range(14, 14, 1, 8, 1, 1);
    c.minAnswer = 2;
    c.maxAnswer = 2;
    SkillTypeModel* skillType = makeFractionSkillType("SkillTypeWholeNumberFractionModel", c);
    RefPtr<EqualityWholeNumberFractionEquationGenerator> generator(EqualityWholeNumberFractionEquationGenerator::create());
    SeededRandom seed(2);
    Equation* candy =
        generator->generateCorrectEquationForIndexChosenAnswers(skillType, 0, WholeFractionAnswer::create(2, 1, 1, false));
    ASSERT_NE(candy, nullptr);
    EXPECT_EQ(shown(candy), "14\n\u2015\n7");
    // No picture is cut into sevenths: a picture board gets no candy, and says why.
    c.isVisual = 1;
    // A second skill type is built from the changed columns, so the picture case differs from the
    // written one in the visual flag alone.
    SkillTypeModel* pictures = makeFractionSkillType("SkillTypeWholeNumberFractionModel", c);
    EXPECT_EQ(generator->generateCorrectEquationForIndexChosenAnswers(pictures, 0, WholeFractionAnswer::create(2, 1, 1, true)),
              nullptr);
    // The message ends with the numerator and denominator that had no picture, 14 and 7. Its
    // wording, spelling included, is shared with the generator, so the two have to change
    // together.
    EXPECT_TRUE(logged("Looks like we have exhaused all possible shapes for the answer: 14, 7"));
}

TEST_F(FractionBoardEdgeCases, AWholeNumberRangeFromZeroAsksForOneAndUp) {
    // A whole number of 0 would leave every numerator without a denominator.
    FractionColumns c = range(2, 12, 1, 6, 1, 1);
    c.minAnswer = 0;
    c.maxAnswer = 2;
    SkillTypeModel* skillType = makeFractionSkillType("SkillTypeWholeNumberFractionModel", c);
    RefPtr<EqualityWholeNumberFractionEquationGenerator> generator(EqualityWholeNumberFractionEquationGenerator::create());
    std::set<std::string> asked;
    // A hundred seeds give both allowed answers ample chance to turn up, and would show a 0 if the
    // range were taken as it stands.
    for (unsigned s = 0; s < 100; ++s) {
        SeededRandom seed(s);
        Answer* answer = generator->chooseNextAnswerAndReference(skillType, nullptr);
        ASSERT_NE(answer, nullptr);
        asked.insert(answer->getEquationValue()->text());
    }
    EXPECT_EQ(asked, (std::set<std::string>{"1", "2"}));
    // A 0 handed in directly bypasses the choice of answers, so the candy builder has to refuse it
    // by itself: the denominator comes from dividing the numerator by this number.
    EXPECT_EQ(generator->generateCorrectEquationForIndexChosenAnswers(skillType, 0, WholeFractionAnswer::create(0, 1, 1, false)),
              nullptr);
}

TEST_F(FractionBoardEdgeCases, AWholeNumberWithNoDenominatorGivesNoCandyInsteadOfDividingByZero) {
    // Numerators 1 and 2 over the whole number 3 leave a denominator of 0.
    FractionColumns c = range(1, 2, 1, 6, 1, 1);
    c.minAnswer = 3;
    c.maxAnswer = 3;
    // In whole-number division 1 / 3 and 2 / 3 are both 0, so neither numerator in the range gives
    // a usable denominator.
    SkillTypeModel* skillType = makeFractionSkillType("SkillTypeWholeNumberFractionModel", c);
    RefPtr<EqualityWholeNumberFractionEquationGenerator> generator(EqualityWholeNumberFractionEquationGenerator::create());
    SeededRandom seed(1);
    EXPECT_EQ(generator->generateCorrectEquationForIndexChosenAnswers(skillType, 0, WholeFractionAnswer::create(3, 1, 1, false)),
              nullptr);
    EXPECT_TRUE(logged("No fraction equal to 3"));
    // A whole-number range below 1 has no whole number to ask for.
    c.minAnswer = 0;
    // The range 0 to 0 is empty once 0 is passed over, as in the test above, and choosing an
    // answer then returns null.
    c.maxAnswer = 0;
    EXPECT_EQ(generator->chooseNextAnswerAndReference(makeFractionSkillType("SkillTypeWholeNumberFractionModel", c), nullptr),
              nullptr);
}

// The sum is built by halving the numerator and keeping the denominator: 4/6 becomes 2/6 + 2/6,
// not the reduced 1/3 + 1/3.
TEST_F(FractionBoardEdgeCases, FourSixthsIsTheSumOfTwoSixthsAndTwoSixths) {
    SkillTypeModel* skillType = makeFractionSkillType("SkillTypeAdditionOfFractionModel", range(1, 5, 2, 6, 1, 1));
    RefPtr<EqualityAdditionOfFractionEquationGenerator> generator(EqualityAdditionOfFractionEquationGenerator::create());
    SeededRandom seed(1);
    Equation* candy =
        generator->generateCorrectEquationForIndexChosenAnswers(skillType, 0, FractionAnswer::create(4, 6, 1, false));
    ASSERT_NE(candy, nullptr);
    EXPECT_EQ(shown(candy), "2\n\u2015\n6+2\n\u2015\n6");
    // The operands keep the total, 4 and 6, while the text shows the two addends.
    EXPECT_EQ(candy->getNum1(), 4);
    EXPECT_EQ(candy->getNum2(), 6);
    // An odd numerator has no two equal halves; no false sum is made.
    EXPECT_EQ(generator->generateCorrectEquationForIndexChosenAnswers(skillType, 0, FractionAnswer::create(1, 2, 1, false)),
              nullptr);
}

TEST_F(FractionBoardEdgeCases, AWrongSumIsTestedAsASum) {
    // Answer 4/8: the addend 1/4 differs from it, but 1/4 + 1/4 is 4/8's value.
    SkillTypeModel* skillType = makeFractionSkillType("SkillTypeAdditionOfFractionModel", range(1, 1, 2, 8, 1, 1));
    // With the numerator pinned to 1, a candy reads 1/d + 1/d and is worth 2/d. That equals 1/2
    // just for d = 4. Comparing the addend alone would let 1/4 + 1/4 through, since 1/4 is not
    // 1/2, and would reject 1/2 + 1/2, which is 1 and so a proper wrong candy.
    RefPtr<EqualityAdditionOfFractionEquationGenerator> generator(EqualityAdditionOfFractionEquationGenerator::create());
    FractionAnswer* half = FractionAnswer::create(4, 8, 1, false);
    int made = 0;
    for (unsigned s = 0; s < 300; ++s) {
        SeededRandom seed(s);
        Equation* candy = generator->generateWrongEquationForIndexChosenAnswersAllAnswers(skillType, 0, half);
        if (candy == nullptr) continue;
        ++made;
        // The text is read as a sum and added up, so the check sees the total a player would work
        // out.
        const Reading r = readSum(shown(candy));
        ASSERT_TRUE(r.ok) << shown(candy);
        EXPECT_NE(r.value, Ratio::of(1, 2)) << shown(candy);
    }
    EXPECT_GT(made, 100);
}

// One row of the decimal-place table: an answer of tenths/10, the multiplier that widens it, the
// direction of the board, and the operands and text the candy should have.
struct PlaceErrorCase {
    const char* name;
    int tenths;
    int multiplier;
    // True means the answer is a fraction and the candy a decimal; false means the answer is a
    // decimal and the candy a fraction.
    bool decimalCandies;
    // Expected operands after the value is cut to a tenth. A numerator that divides by ten
    // shrinks, so 30/100 becomes 3/100; otherwise the denominator grows, so 6/20 becomes 6/200.
    int num1;
    int num2;
    // A fraction candy is written in lowest terms although its operands are not: 6/200 is shown as
    // 3/100.
    const char* text;
};

// GoogleTest picks this function up by its name and argument type, and prints the row's name in
// failure messages.
void PrintTo(const PlaceErrorCase& c, std::ostream* os) { *os << c.name; }

class DecimalPlaceError : public FractionBoardEdgeCases, public ::testing::WithParamInterface<PlaceErrorCase> {};

// The candy shows a tenth of the answer; the stored operands are the drawn
// fraction with a tenth of its value.
TEST_P(DecimalPlaceError, TheCandyAndItsOperandsShowATenthOfTheAnswer) {
    const PlaceErrorCase& c = GetParam();
    // Denominator and multiplier are both pinned, so the row alone decides the fraction: 7 tenths
    // with multiplier 2 is 14/20.
    FractionColumns columns = range(1, 9, 10, 10, c.multiplier, c.multiplier);
    const std::string discriminator =
        c.decimalCandies ? "SkillTypeDecimalEquivalentFractionModel" : "SkillTypeFractionEquivalentDecimalModel";
    SkillTypeModel* skillType = makeFractionSkillType(discriminator, columns);
    // Both branches are cast to the common base because the conditional operator needs one type,
    // and the two generator pointers do not convert to each other.
    RefPtr<BaseDecimalEquationGenerator> generator(
        c.decimalCandies ? static_cast<BaseDecimalEquationGenerator*>(EqualityDecimalEquivalentFractionEquationGenerator::create())
                         : static_cast<BaseDecimalEquationGenerator*>(EqualityFractionEquivalentDecimalEquationGenerator::create()));
    FractionAnswer* answer = c.decimalCandies ? FractionAnswer::create(c.tenths, 10, 1, false)
                                              : DecimalAnswer::create(c.tenths, 10, 1, false);
    SeededRandom seed(1);
    // Calling the builder directly gives this kind of mistake on demand, without waiting for a
    // random wrong candy to show it.
    Equation* candy = generator->buildDecimalPlaceErrorEquation(skillType, answer);
    ASSERT_NE(candy, nullptr);
    EXPECT_FALSE(candy->getIsCorrect());
    EXPECT_EQ(shown(candy), c.text);
    EXPECT_EQ(candy->getNum1(), c.num1);
    EXPECT_EQ(candy->getNum2(), c.num2);
    // tenths/100 is a tenth of tenths/10. Comparing by value lets 6/200 and 3/100 both pass,
    // whichever operand was scaled.
    EXPECT_EQ(Ratio::of(candy->getNum1(), candy->getNum2()), Ratio::of(c.tenths, 100));
    EXPECT_EQ(candy->getOp(), c.decimalCandies ? 'd' : 'v');
}

// The same four fractions run once in each direction. The row names become test names, so they
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Multipliers, DecimalPlaceError,
    ::testing::Values(PlaceErrorCase{"DecimalOfThreeTenths", 3, 1, true, 3, 100, "0.03"},
                      PlaceErrorCase{"DecimalOfThirtyHundredths", 3, 10, true, 3, 100, "0.03"},
                      PlaceErrorCase{"DecimalOfSixTwentieths", 3, 2, true, 6, 200, "0.03"},
                      // Tenths do not divide 14: the denominator grows instead.
                      PlaceErrorCase{"DecimalOfFourteenTwentieths", 7, 2, true, 14, 200, "0.07"},
                      PlaceErrorCase{"FractionOfThreeTenths", 3, 1, false, 3, 100, "3\n\u2015\n100"},
                      PlaceErrorCase{"FractionOfThirtyHundredths", 3, 10, false, 3, 100, "3\n\u2015\n100"},
                      PlaceErrorCase{"FractionOfSixTwentieths", 3, 2, false, 6, 200, "3\n\u2015\n100"},
                      PlaceErrorCase{"FractionOfFourteenTwentieths", 7, 2, false, 14, 200, "7\n\u2015\n100"}),
    [](const ::testing::TestParamInfo<PlaceErrorCase>& info) { return std::string(info.param.name); });

TEST_F(FractionBoardEdgeCases, DecimalBoardsNeverAskForADecimalThatNeverEnds) {
    // Thirds, sixths and sevenths have no finite decimal.
    SkillTypeModel* skillType =
        makeFractionSkillType("SkillTypeFractionEquivalentDecimalModel", range(1, 2, 3, 3, 1, 1));
    RefPtr<EqualityFractionEquivalentDecimalEquationGenerator> generator(
        EqualityFractionEquivalentDecimalEquationGenerator::create());
    SeededRandom seed(2);
    EXPECT_EQ(generator->chooseNextAnswerAndReference(skillType, nullptr), nullptr);
    // This range holds fractions with finite decimals, such as 1/2 and 3/8, so the null below is
    // due to the answer 1/3 itself and not to an empty range.
    SkillTypeModel* decimals =
        makeFractionSkillType("SkillTypeDecimalEquivalentFractionModel", range(1, 5, 2, 8, 1, 1));
    RefPtr<EqualityDecimalEquivalentFractionEquationGenerator> candies(
        EqualityDecimalEquivalentFractionEquationGenerator::create());
    // A third handed in from a neighbouring skill type gets no decimal candy.
    EXPECT_EQ(candies->generateCorrectEquationForIndexChosenAnswers(decimals, 0, FractionAnswer::create(1, 3, 1, false)),
              nullptr);
}

TEST_F(FractionBoardEdgeCases, ALessThanHalfBoardHasClearlySmallerCorrectCandies) {
    FractionColumns c = range(1, 7, 2, 8, 1, 1);
    // This sub type fixes the board's answer at 1/2, which the loop confirms for each seed.
    c.subType = "FRAC_COMP_12";
    SkillTypeModel* skillType = makeFractionSkillType("SkillTypeComparingFractionModel", c);
    RefPtr<LessThanFractionEquationGenerator> generator(LessThanFractionEquationGenerator::create());
    int equalWrong = 0;
    int wrong = 0;
    for (unsigned s = 0; s < 300; ++s) {
        SeededRandom seed(s);
        Answer* half = generator->chooseNextAnswerAndReference(skillType, nullptr);
        ASSERT_EQ(half->description()->text(), "1\n\u2015\n2");
        if (Equation* candy = generator->generateCorrectEquationForIndexChosenAnswers(skillType, 0, half)) {
            const Reading r = readFraction(shown(candy));
            // The bound sits a hundredth below the half, so a candy that is smaller by a hair does
            // not count as clearly smaller.
            EXPECT_LT(static_cast<double>(r.value.n) / static_cast<double>(r.value.d), 0.49) << shown(candy);
        }
        if (Equation* candy = generator->generateWrongEquationForIndexChosenAnswersAllAnswers(skillType, 0, half)) {
            const Reading r = readFraction(shown(candy));
            ++wrong;
            // A fraction equal to 1/2, such as 2/4, is a proper wrong candy here, because equal is
            // not less. Other wrong candies must lie clearly above the half.
            if (r.value == Ratio::of(1, 2)) {
                ++equalWrong;
            } else {
                EXPECT_GT(static_cast<double>(r.value.n) / static_cast<double>(r.value.d), 0.51) << shown(candy);
            }
        }
    }
    // About one wrong candy in five equals the answer.
    EXPECT_GT(equalWrong, wrong / 10);
    // The two bounds allow between a tenth and three tenths. With 300 wrong candies, 31 to 89 of
    // them may equal the answer.
    EXPECT_LT(equalWrong, wrong * 3 / 10);
}

TEST_F(FractionBoardEdgeCases, AMissingPictureIsAFailedDrawNotAnError) {
    // Ninths: no fraction shape is cut into nine parts.
    FractionColumns c = range(1, 1, 9, 9, 1, 1);
    c.isVisual = 1;
    SkillTypeModel* skillType = makeFractionSkillType("SkillTypeFractionModel", c);
    RefPtr<EqualityFractionEquationGenerator> generator(EqualityFractionEquationGenerator::create());
    SeededRandom seed(4);
    FractionAnswer* ninth = FractionAnswer::create(1, 9, 1, true);
    EXPECT_EQ(generator->generateCorrectEquationForIndexChosenAnswers(skillType, 0, ninth), nullptr);
    EXPECT_TRUE(logged("Looks like we have exhaused all possible shapes for the answer: 1, 9"));
    // The board still gets its candies: no correct one, wrong ones with pictures.
    EquationGeneratorResponse* response =
        generator->generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
            skillType, makeTopic(1), ninth, nullptr, 12, false);
    // The board has its full twelve entries even though no correct candy could be made; fillers
    // count towards the number.
    ASSERT_EQ(response->getEquations()->count(), 12u);
    EXPECT_TRUE(response->getCorrectEquations()->empty());
    for (RefCounted* entry : *response->getWrongEquations()) {
        auto* candy = static_cast<Equation*>(entry);
        // The operator 'i' marks a filler, which stands for no fraction and so needs no picture.
        if (candy->getOp() == 'i') continue;
        EXPECT_NE(static_cast<FractionAnswer*>(candy->getAnswer())->getShapeDetail(), nullptr);
    }
    // Denominators are drawn from the numerator upwards, so a numerator of 9 leaves 9/9 alone. A
    // numerator of 1 would leave smaller denominators that do have pictures.
    FractionColumns nines = range(9, 9, 9, 9, 1, 1);
    nines.isVisual = 1;
    EXPECT_EQ(generator->chooseNextAnswerAndReference(makeFractionSkillType("SkillTypeFractionModel", nines), nullptr),
              nullptr);
}

TEST_F(FractionBoardEdgeCases, EqualSharesOfFourSayQuarterOrFourthEvenly) {
    // Three over four or five.
    FractionColumns c = range(3, 3, 2, 5, 1, 1);
    c.isVisual = 1;
    c.subType = "PART_SHAPE_N_SHARES";
    SkillTypeModel* skillType = makeFractionSkillType("SkillTypeGeometricFractionModel", c);
    RefPtr<GeometryPartitionShapeIntoEqualSharesEquationGenerator> generator(
        GeometryPartitionShapeIntoEqualSharesEquationGenerator::create());
    int quarter = 0;
    int fourth = 0;
    for (unsigned s = 0; s < 400; ++s) {
        SeededRandom seed(s);
        // The cast gives null for a missing answer as well as for one of another type, so a single
        // assertion covers both.
        auto* answer = dynamic_cast<GeometryFractionAnswer*>(generator->chooseNextAnswerAndReference(skillType, nullptr));
        ASSERT_NE(answer, nullptr);
        ASSERT_NE(answer->getShapeDetail(), nullptr);
        const std::string prompt = answer->getDescription()->text();
        if (prompt == "Shapes with quarter") {
            ++quarter;
            EXPECT_EQ(answer->getErrorDescription()->text(), "is not Shape with quarter");
        } else if (prompt == "Shapes with fourth") {
            ++fourth;
        } else if (answer->getNum2() == 4 || prompt != "Shapes with fifth") {
            // Reached when an answer in four parts uses some other word, or when the prompt is
            // none of the three expected ones.
            ADD_FAILURE() << prompt;
        }
    }
    // If about half of the 400 seeds give fourths, each word is due about 100 times. A floor of 70
    // leaves room for chance but fails when one word is clearly favoured.
    EXPECT_GT(quarter, 70);
    EXPECT_GT(fourth, 70);
}

}  // namespace
