/*
 * Makes fraction candies for boards where a right one equals the answer, leaving both the equality
 * and the inequality equations to inherited builders. Its own part is the choice of a denominator
 * for a new answer, drawn so that the fraction stays below 1.
 */
#include "math/generators/EqualityComparisionFractionEquationGenerator.h"

#include "data/models/skilltypes/SkillTypeComparingFractionModel.h"
#include "engine/RefArray.h"

EqualityComparisionFractionEquationGenerator* EqualityComparisionFractionEquationGenerator::create() {
    return makeAutoreleased<EqualityComparisionFractionEquationGenerator>();
}

RefArray* EqualityComparisionFractionEquationGenerator::getResultSubTypes() { return resultSubTypesOf({1, 3}); }

int EqualityComparisionFractionEquationGenerator::getRandomDenominatorForChoosingAnswer(SkillTypeModel* skillType,
                                                                                       int numerator) {
    SkillTypeComparingFractionModel* record = comparingRecordOf(skillType);
    if (record == nullptr) return 0;
    const int maxDenominator = intField(record->getMaxDenominator());
    // A result of 0 means no denominator is available. With a maximum of 8, numerator 3 draws from
    // 5 to 8, but numerator 6 gives 0, because 6 + 2 already reaches the maximum.
    if (numerator + 2 >= maxDenominator) return 0;
    return randomBetween(numerator + 2, maxDenominator);
}

Equation* EqualityComparisionFractionEquationGenerator::generateCorrectEquationForIndexChosenAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    return generateEqualityEquationForAnswers(skillType, answer, true);
}

Equation* EqualityComparisionFractionEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    return generateInEqualityEquationForAnswers(skillType, answer, false, 1);
}
