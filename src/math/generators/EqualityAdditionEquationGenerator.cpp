/*
 * Makes addition candies for boards where a right candy equals the answer, by handing both
 * requests to the shared base with Kind::Equality and ignoring the index.
 */
#include "math/generators/EqualityAdditionEquationGenerator.h"

#include "engine/RefArray.h"

EqualityAdditionEquationGenerator* EqualityAdditionEquationGenerator::create() { return makeAutoreleased<EqualityAdditionEquationGenerator>(); }

RefArray* EqualityAdditionEquationGenerator::getResultSubTypes() { return resultSubTypesOf({1, 3}); }

Equation* EqualityAdditionEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::Equality, skillType, answer);
}

// For this kind the base calls the inequality builder with kGeneralRange, so wrong values may lie
// on either side of the answer.
Equation* EqualityAdditionEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    return wrongEquationOfKind(Kind::Equality, skillType, answer);
}
