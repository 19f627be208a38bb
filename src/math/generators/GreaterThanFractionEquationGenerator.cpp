/*
 * Sets up greater-than rounds for fractions by passing each step to a helper of the base class,
 * with separate helpers for choosing the answer and for making candies.
 */
#include "math/generators/GreaterThanFractionEquationGenerator.h"

#include "engine/RefArray.h"

GreaterThanFractionEquationGenerator* GreaterThanFractionEquationGenerator::create() {
    return makeAutoreleased<GreaterThanFractionEquationGenerator>();
}

RefArray* GreaterThanFractionEquationGenerator::getResultSubTypes() { return resultSubTypesOf({6}); }

int GreaterThanFractionEquationGenerator::getRandomNumeratorForChoosingAnswer(SkillTypeModel* skillType) {
    return orderedChoiceNumerator(skillType);
}

// The numerator is already drawn at this point and is passed on, so the denominator can be chosen
// to suit it.
int GreaterThanFractionEquationGenerator::getRandomDenominatorForChoosingAnswer(SkillTypeModel* skillType, int numerator) {
    return orderedChoiceDenominator(skillType, numerator);
}

Equation* GreaterThanFractionEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int,
                                                                                    Answer* answer) {
    // The 6 is the same number as the result subtype listed above, and true marks the candy as
    // correct.
    return generateInEqualityEquationForAnswers(skillType, answer, true, 6);
}

Equation* GreaterThanFractionEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType,
                                                                                            int, Answer* answer) {
    return orderedWrongEquation(skillType, answer, 5);
}
