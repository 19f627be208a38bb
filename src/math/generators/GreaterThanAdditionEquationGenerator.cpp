/*
 * Sets up addition rounds that ask for sums greater than the answer, leaving the making of both
 * sorts of candy to the addition base class.
 */
#include "math/generators/GreaterThanAdditionEquationGenerator.h"

#include "engine/RefArray.h"

GreaterThanAdditionEquationGenerator* GreaterThanAdditionEquationGenerator::create() { return makeAutoreleased<GreaterThanAdditionEquationGenerator>(); }

RefArray* GreaterThanAdditionEquationGenerator::getResultSubTypes() { return resultSubTypesOf({6}); }

Equation* GreaterThanAdditionEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::GreaterThan, skillType, answer);
}

Equation* GreaterThanAdditionEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    // The kind is the relation asked, not the one the candy shows: for an answer of 10, a sum of 9
    // or 10 is wrong.
    return wrongEquationOfKind(Kind::GreaterThan, skillType, answer);
}
