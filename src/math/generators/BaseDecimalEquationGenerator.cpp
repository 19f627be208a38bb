/*
 * Puts fractions and decimals of the same or a different value side by side, on top of the base
 * class's fraction drawing. The base class supplies the numbers through the random and accept
 * hooks, and buildEquation turns them into a candy whose form the subclass picks with
 * candiesAreDecimals. Wrong candies either come from the inequality path or start as an equal
 * candy that is then changed in place to a tenth of its value. That second path edits the candy
 * and the equation's stored operands, and the two must go on describing one value.
 */
#include "math/generators/BaseDecimalEquationGenerator.h"

#include "app/TessavonRandom.h"
#include "data/models/skilltypes/SkillTypeFractionModel.h"
#include "engine/RefArray.h"
#include "math/Equation.h"
#include "math/answers/DecimalAnswer.h"
#include "math/answers/FractionAnswer.h"

RefArray* BaseDecimalEquationGenerator::getResultSubTypes() { return resultSubTypesOf({1, 3}); }

// The numerator plays no part: the draw uses the record's limits alone, and fractions without a
// finite decimal are left to acceptsFraction.
int BaseDecimalEquationGenerator::getRandomDenominatorForChoosingAnswer(SkillTypeModel* skillType, int) {
    SkillTypeFractionModel* record = fractionRecordOf(skillType);
    if (record == nullptr) return 0;
    return randomBetween(intField(record->getMinDenominator()), intField(record->getMaxDenominator()));
}

int BaseDecimalEquationGenerator::getRandomDenominator(SkillTypeModel* skillType, int, Answer*) {
    return getRandomDenominatorForChoosingAnswer(skillType, 0);
}

int BaseDecimalEquationGenerator::getRandomMultiplier(SkillTypeModel* skillType) {
    SkillTypeFractionModel* record = fractionRecordOf(skillType);
    if (record == nullptr) return 0;
    // Multipliers between the two limits are not used: with 2 and 10 the result is 2 or 10.
    return randomBetween(0, 1) == 0 ? intField(record->getMinMultiplier()) : intField(record->getMaxMultiplier());
}

bool BaseDecimalEquationGenerator::acceptsFraction(int numerator, int denominator) {
    // 3/8 passes as 0.375, while 1/3 has no finite decimal and is turned down.
    return DecimalAnswer::isTerminating(numerator, denominator);
}

Equation* BaseDecimalEquationGenerator::buildEquation(SkillTypeModel* skillType, Answer* answer, bool isCorrect,
                                                      int numerator, int denominator, int multiplier) {
    const bool visual = isVisual(skillType);
    FractionAnswer* candy = candiesAreDecimals()
                                ? DecimalAnswer::create(numerator, denominator, multiplier, visual)
                                : FractionAnswer::create(numerator, denominator, multiplier, visual);
    // The stored operands include the multiplier: 3/5 with multiplier 2 is stored as 6 and 10.
    return createEquationCorrectAnswerCurrentAnswerNum1Num2EquationFormatOpCanChangeOrderIsCorrect(
        skillType, answer, candy, numerator * multiplier, denominator * multiplier, nullptr,
        candiesAreDecimals() ? 'd' : 'v', false, isCorrect);
}

Equation* BaseDecimalEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int,
                                                                                    Answer* answer) {
    return generateEqualityEquationForAnswers(skillType, answer, true);
}

Equation* BaseDecimalEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType,
                                                                                            int, Answer* answer) {
    const int draw = TessavonRandom::getSharedInstance()->randomBetweenAnd(1, 100);
    if (draw % 5 != 0) {
        return generateInEqualityEquationForAnswers(skillType, answer, false, 1);
    }
    // This path can give null, for instance when the answer is 0.
    return buildDecimalPlaceErrorEquation(skillType, answer);
}

Equation* BaseDecimalEquationGenerator::buildDecimalPlaceErrorEquation(SkillTypeModel* skillType, Answer* answer) {
    Equation* equation = generateEqualityEquationForAnswers(skillType, answer, false);
    // The cast takes decimal candies as well, because DecimalAnswer derives from FractionAnswer.
    auto* candy = equation ? dynamic_cast<FractionAnswer*>(equation->getAnswer()) : nullptr;
    // A zero keeps its value whatever the places.
    if (candy == nullptr || candy->getNum1() == 0) {
        return nullptr;
    }
    // The stored operands take a tenth of the value as the candy does. A
    // numerator that tenths do not divide (14/20) keeps its digits and the
    // denominator grows instead, so the stored value stays the one shown.
    if (candy->getNum1() * candy->getMultipler() < 11 || equation->getNum1() % 10 != 0) {
        equation->setNum2(equation->getNum2() * 10);
    } else {
        // 3/5 with multiplier 10 is stored as 30 and 50; dropping the zero leaves 3 and 50, a
        // tenth of the value.
        equation->setNum1(equation->getNum1() / 10);
    }
    // The multiplier scales both parts, so resetting it keeps the value, and the larger
    // denominator then takes the tenth: 7/10 with multiplier 2 becomes 7/100, equal to the stored
    // 14/200.
    candy->setMultipler(1);
    candy->setNum2(candy->getNum2() * 10);
    return equation;
}
