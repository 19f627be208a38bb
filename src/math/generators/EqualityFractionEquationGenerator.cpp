/*
 * Connects fraction boards for equality to the inherited fraction builders. A correct candy comes
 * from the equality builder and a wrong one from the inequality builder, with the flag true for
 * the first and false for the second; the candy's index plays no part.
 */
#include "math/generators/EqualityFractionEquationGenerator.h"

#include "engine/RefArray.h"

EqualityFractionEquationGenerator* EqualityFractionEquationGenerator::create() {
    return makeAutoreleased<EqualityFractionEquationGenerator>();
}

RefArray* EqualityFractionEquationGenerator::getResultSubTypes() { return resultSubTypesOf({1, 3}); }

Equation* EqualityFractionEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType,
                                                                                         int, Answer* answer) {
    return generateEqualityEquationForAnswers(skillType, answer, true);
}

Equation* EqualityFractionEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(
    SkillTypeModel* skillType, int, Answer* answer) {
    return generateInEqualityEquationForAnswers(skillType, answer, false, 1);
}
