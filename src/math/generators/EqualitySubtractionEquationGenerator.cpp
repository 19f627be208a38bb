/*
 * Connects subtraction boards for equality to the inherited builders: both candy requests go to
 * the base with the same kind, and only the builder called decides between a correct and a wrong
 * candy.
 */
#include "math/generators/EqualitySubtractionEquationGenerator.h"

#include "engine/RefArray.h"

EqualitySubtractionEquationGenerator* EqualitySubtractionEquationGenerator::create() { return makeAutoreleased<EqualitySubtractionEquationGenerator>(); }

RefArray* EqualitySubtractionEquationGenerator::getResultSubTypes() { return resultSubTypesOf({1, 3}); }

Equation* EqualitySubtractionEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    // The candy's index is not passed on, so it cannot influence the result.
    return correctEquationOfKind(Kind::Equality, skillType, answer);
}

Equation* EqualitySubtractionEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    return wrongEquationOfKind(Kind::Equality, skillType, answer);
}
