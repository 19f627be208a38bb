/*
 * Sets up subtraction rounds that ask for differences greater than the answer, with inherited
 * helpers making both sorts of candy.
 */
#include "math/generators/GreaterThanSubtractionEquationGenerator.h"

#include "engine/RefArray.h"

GreaterThanSubtractionEquationGenerator* GreaterThanSubtractionEquationGenerator::create() { return makeAutoreleased<GreaterThanSubtractionEquationGenerator>(); }

RefArray* GreaterThanSubtractionEquationGenerator::getResultSubTypes() { return resultSubTypesOf({6}); }

Equation* GreaterThanSubtractionEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::GreaterThan, skillType, answer);
}

Equation* GreaterThanSubtractionEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    // The relation is the one the candy has to fail, so it matches the correct method. For an
    // answer of 5, 9 - 6 = 3 fails it.
    return wrongEquationOfKind(Kind::GreaterThan, skillType, answer);
}
