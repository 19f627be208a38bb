/*
 * Makes candies that add a fraction to itself, for a board that asks for the total. The addend is
 * what gets drawn, so the possible range is halved and buildAnswer doubles the numerator to form
 * the answer. A right candy goes the other way, halving the answer's numerator and searching for a
 * multiplier whose denominator can be shown. A wrong candy starts in the inherited inequality
 * search, with buildEquation turning a candidate addend into a sum.
 */
#include "math/generators/EqualityAdditionOfFractionEquationGenerator.h"

#include "app/CLSLOG.h"
#include "data/models/skilltypes/SkillTypeFractionModel.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "math/Equation.h"
#include "math/answers/FractionAdditionAnswer.h"
#include "math/answers/FractionAnswer.h"

EqualityAdditionOfFractionEquationGenerator* EqualityAdditionOfFractionEquationGenerator::create() {
    return makeAutoreleased<EqualityAdditionOfFractionEquationGenerator>();
}

RefArray* EqualityAdditionOfFractionEquationGenerator::getResultSubTypes() { return resultSubTypesOf({1, 3}); }

BoxedString* EqualityAdditionOfFractionEquationGenerator::getSkillTypeClass() {
    return BoxedString::create("SkillTypeAdditionOfFractionModel");
}

// The limits apply to one addend: a top answer of 2 gives addends up to 1, and doubling brings the
// total back to 2.
float EqualityAdditionOfFractionEquationGenerator::getMaxPossibleAnswer(SkillTypeModel* skillType) {
    return BaseFractionEquationGenerator::getMaxPossibleAnswer(skillType) / 2.0f;
}

float EqualityAdditionOfFractionEquationGenerator::getMinPossibleAnswer(SkillTypeModel* skillType) {
    return BaseFractionEquationGenerator::getMinPossibleAnswer(skillType) / 2.0f;
}

Answer* EqualityAdditionOfFractionEquationGenerator::buildAnswer(SkillTypeModel* skillType, int numerator,
                                                                 int denominator, int multiplier) {
    // Only the numerator is doubled, so an addend of 3/8 makes the answer 6/8.
    return FractionAnswer::create(2 * numerator, denominator, multiplier, isVisual(skillType));
}

Answer* EqualityAdditionOfFractionEquationGenerator::sumOf(int numerator, int denominator, int multiplier,
                                                          bool visual) {
    return FractionAdditionAnswer::create(FractionAnswer::create(numerator, denominator, multiplier, visual),
                                          FractionAnswer::create(numerator, denominator, multiplier, visual));
}

Equation* EqualityAdditionOfFractionEquationGenerator::generateEqualityEquationForAnswers(SkillTypeModel* skillType,
                                                                                          Answer* answer,
                                                                                          bool isCorrect) {
    // The answer is wrapped as a sum only to reach its left part, which is read here as the whole
    // total and not as one addend.
    FractionAdditionAnswer* sides = FractionAdditionAnswer::create(answer);
    FractionAnswer* total = sides ? sides->getLeft() : nullptr;
    if (total == nullptr || total->getNum2() <= 0 || fractionRecordOf(skillType) == nullptr) {
        return nullptr;
    }
    const int n = total->getNum1();
    const int d = total->getNum2();
    // Half of an odd numerator is not a whole number, so integer division would give addends that
    // miss the total. 6/8 splits into 3/8 + 3/8, while 5/8 is refused.
    if (n % 2 != 0 || d == kAvoidedDenominator) {
        CLSLOG("The answer %d/%d has no two equal addends", n, d);
        return nullptr;
    }
    const int maxSupported = maxSupportedDenominatorOf(skillType);
    // Redraws the multiplier until the scaled denominator fits. With d = 8 and a limit of 20, a
    // multiplier of 2 gives 16 and is taken, while 3 gives 24 and is redrawn. Null follows when no
    // draw fits.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const int m = getRandomMultiplier(skillType);
        if (m >= 1 && d * m <= maxSupported) {
            CLSLOG("########The values: %d, %d, %d %d", n, d, m, isCorrect ? 1 : 0);
            // The addends get half the numerator, while the two number arguments carry the scaled
            // total: 6/8 with multiplier 2 passes 12 and 16 beside 3/8 + 3/8.
            return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
                skillType, answer, sumOf(n / 2, d, m, isVisual(skillType)), n * m, d * m, nullptr, 'v', false,
                isCorrect);
        }
    }
    return nullptr;
}

// Receives the numerator of one addend, not of the total, and sumOf doubles it by adding two
// copies. The two number arguments are that addend scaled by the multiplier.
Equation* EqualityAdditionOfFractionEquationGenerator::buildEquation(SkillTypeModel* skillType, Answer* answer,
                                                                     bool isCorrect, int numerator, int denominator,
                                                                     int multiplier) {
    return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
        skillType, answer, sumOf(numerator, denominator, multiplier, isVisual(skillType)), numerator * multiplier,
        denominator * multiplier, nullptr, 'v', false, isCorrect);
}

Equation* EqualityAdditionOfFractionEquationGenerator::generateCorrectEquationForIndexChosenAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    return generateEqualityEquationForAnswers(skillType, answer, true);
}

Equation* EqualityAdditionOfFractionEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    // The answer is unwrapped as in the equality builder, so the inherited search gets the plain
    // total.
    FractionAdditionAnswer* sides = FractionAdditionAnswer::create(answer);
    if (sides == nullptr) return nullptr;
    return generateInEqualityEquationForAnswers(skillType, sides->getLeft(), false, 1);
}
