/*
 * Makes candies for additions with a multiple where a right candy equals the answer, by passing
 * both requests to the shared base with Kind::Equality; the index plays no part.
 */
#include "math/generators/EqualityAdditionWithMultipleOfEquationGenerator.h"

#include "engine/RefArray.h"

EqualityAdditionWithMultipleOfEquationGenerator* EqualityAdditionWithMultipleOfEquationGenerator::create() { return makeAutoreleased<EqualityAdditionWithMultipleOfEquationGenerator>(); }

RefArray* EqualityAdditionWithMultipleOfEquationGenerator::getResultSubTypes() { return resultSubTypesOf({1, 3}); }

Equation* EqualityAdditionWithMultipleOfEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::Equality, skillType, answer);
}

// The base turns this into an inequality request with kGeneralRange and the flag false, so wrong
// values may fall below or above the answer.
Equation* EqualityAdditionWithMultipleOfEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    return wrongEquationOfKind(Kind::Equality, skillType, answer);
}
