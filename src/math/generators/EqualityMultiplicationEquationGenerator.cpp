/*
 * Connects multiplication boards for equality to the inherited builders: both candy requests go to
 * the base with the same kind, and only the builder called decides between a correct and a wrong
 * candy.
 */
#include "math/generators/EqualityMultiplicationEquationGenerator.h"

#include "engine/RefArray.h"

EqualityMultiplicationEquationGenerator* EqualityMultiplicationEquationGenerator::create() { return makeAutoreleased<EqualityMultiplicationEquationGenerator>(); }

RefArray* EqualityMultiplicationEquationGenerator::getResultSubTypes() { return resultSubTypesOf({1, 3}); }

Equation* EqualityMultiplicationEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    // The candy's index is not passed on, so it cannot influence the result.
    return correctEquationOfKind(Kind::Equality, skillType, answer);
}

Equation* EqualityMultiplicationEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    return wrongEquationOfKind(Kind::Equality, skillType, answer);
}
