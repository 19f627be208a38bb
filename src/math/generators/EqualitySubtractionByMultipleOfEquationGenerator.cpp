/*
 * Connects boards for subtraction by multiples to the inherited builders: both candy requests go
 * to the base with the same kind, and only the builder called decides between a correct and a
 * wrong candy.
 */
#include "math/generators/EqualitySubtractionByMultipleOfEquationGenerator.h"

#include "engine/RefArray.h"

EqualitySubtractionByMultipleOfEquationGenerator* EqualitySubtractionByMultipleOfEquationGenerator::create() { return makeAutoreleased<EqualitySubtractionByMultipleOfEquationGenerator>(); }

RefArray* EqualitySubtractionByMultipleOfEquationGenerator::getResultSubTypes() { return resultSubTypesOf({1, 3}); }

Equation* EqualitySubtractionByMultipleOfEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    // The candy's index is not passed on, so it cannot influence the result.
    return correctEquationOfKind(Kind::Equality, skillType, answer);
}

Equation* EqualitySubtractionByMultipleOfEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    return wrongEquationOfKind(Kind::Equality, skillType, answer);
}
