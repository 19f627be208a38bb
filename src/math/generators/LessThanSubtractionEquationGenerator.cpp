/*
 * Builds subtraction candies for the less-than task through a pair of shared helpers, one for
 * differences below the answer and one for the rest.
 */
#include "math/generators/LessThanSubtractionEquationGenerator.h"

#include "engine/RefArray.h"

LessThanSubtractionEquationGenerator* LessThanSubtractionEquationGenerator::create() { return makeAutoreleased<LessThanSubtractionEquationGenerator>(); }

RefArray* LessThanSubtractionEquationGenerator::getResultSubTypes() { return resultSubTypesOf({5}); }

Equation* LessThanSubtractionEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::LessThan, skillType, answer);
}

Equation* LessThanSubtractionEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    // With an answer worth 6, 9 - 2 is wrong for being above it and 9 - 3 for tying with it.
    return wrongEquationOfKind(Kind::LessThan, skillType, answer);
}
