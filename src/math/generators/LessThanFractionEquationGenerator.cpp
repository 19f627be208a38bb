/*
 * Builds fraction candies for the less-than task. The number-choosing overrides switch to the
 * shared ordered-choice helpers, where the denominator depends on a numerator picked beforehand.
 */
#include "math/generators/LessThanFractionEquationGenerator.h"

#include "engine/RefArray.h"

LessThanFractionEquationGenerator* LessThanFractionEquationGenerator::create() {
    return makeAutoreleased<LessThanFractionEquationGenerator>();
}

RefArray* LessThanFractionEquationGenerator::getResultSubTypes() { return resultSubTypesOf({5}); }

int LessThanFractionEquationGenerator::getRandomNumeratorForChoosingAnswer(SkillTypeModel* skillType) {
    return orderedChoiceNumerator(skillType);
}

int LessThanFractionEquationGenerator::getRandomDenominatorForChoosingAnswer(SkillTypeModel* skillType, int numerator) {
    return orderedChoiceDenominator(skillType, numerator);
}

Equation* LessThanFractionEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int,
                                                                                    Answer* answer) {
    // The 5 matches the value listed by getResultSubTypes, so keep the two in step.
    return generateInEqualityEquationForAnswers(skillType, answer, true, 5);
}

Equation* LessThanFractionEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType,
                                                                                            int, Answer* answer) {
    // With an answer of 1/2, 2/4 is wrong because it ties, while 1/3 is correct, being about 0.17
    // smaller.
    return orderedWrongEquation(skillType, answer, 6);
}
