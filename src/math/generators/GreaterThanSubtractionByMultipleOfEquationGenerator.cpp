/*
 * Sets up greater-than rounds for subtractions by a multiple, handing the relation to inherited
 * helpers that make the correct and the wrong candies.
 */
#include "math/generators/GreaterThanSubtractionByMultipleOfEquationGenerator.h"

#include "engine/RefArray.h"

GreaterThanSubtractionByMultipleOfEquationGenerator* GreaterThanSubtractionByMultipleOfEquationGenerator::create() { return makeAutoreleased<GreaterThanSubtractionByMultipleOfEquationGenerator>(); }

RefArray* GreaterThanSubtractionByMultipleOfEquationGenerator::getResultSubTypes() { return resultSubTypesOf({6}); }

Equation* GreaterThanSubtractionByMultipleOfEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::GreaterThan, skillType, answer);
}

Equation* GreaterThanSubtractionByMultipleOfEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    // The kind must stay the one used for correct candies, because it states what the round asks.
    // For an answer of 10, 30 - 20 = 10 does not meet it.
    return wrongEquationOfKind(Kind::GreaterThan, skillType, answer);
}
