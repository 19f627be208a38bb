/*
 * Sets up division rounds that ask for quotients greater than the answer, with the division base
 * class making the candies.
 */
#include "math/generators/GreaterThanDivisionEquationGenerator.h"

#include "engine/RefArray.h"

GreaterThanDivisionEquationGenerator* GreaterThanDivisionEquationGenerator::create() { return makeAutoreleased<GreaterThanDivisionEquationGenerator>(); }

RefArray* GreaterThanDivisionEquationGenerator::getResultSubTypes() { return resultSubTypesOf({6}); }

Equation* GreaterThanDivisionEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::GreaterThan, skillType, answer);
}

Equation* GreaterThanDivisionEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    // Wrong candies are still named by the relation they fail. For an answer of 4, 12 / 4 = 3
    // fails it, and so does 8 / 2 = 4.
    return wrongEquationOfKind(Kind::GreaterThan, skillType, answer);
}
