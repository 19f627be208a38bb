/*
 * Applies the less-than rule to the subtraction-by-multiple-of family, pairing one result subtype
 * with one comparison kind and leaving the arithmetic to shared helpers.
 */
#include "math/generators/LessThanSubtractionByMultipleOfEquationGenerator.h"

#include "engine/RefArray.h"

LessThanSubtractionByMultipleOfEquationGenerator* LessThanSubtractionByMultipleOfEquationGenerator::create() { return makeAutoreleased<LessThanSubtractionByMultipleOfEquationGenerator>(); }

RefArray* LessThanSubtractionByMultipleOfEquationGenerator::getResultSubTypes() { return resultSubTypesOf({5}); }

// The subtype list and this kind describe the same task, so a change to one calls for a look at
// the other.
Equation* LessThanSubtractionByMultipleOfEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::LessThan, skillType, answer);
}

Equation* LessThanSubtractionByMultipleOfEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    return wrongEquationOfKind(Kind::LessThan, skillType, answer);
}
