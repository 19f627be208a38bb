/*
 * Sets up multiplication rounds that ask for products greater than the answer; the inherited
 * helpers make the candies from the relation given to them.
 */
#include "math/generators/GreaterThanMultiplicationEquationGenerator.h"

#include "engine/RefArray.h"

GreaterThanMultiplicationEquationGenerator* GreaterThanMultiplicationEquationGenerator::create() { return makeAutoreleased<GreaterThanMultiplicationEquationGenerator>(); }

RefArray* GreaterThanMultiplicationEquationGenerator::getResultSubTypes() { return resultSubTypesOf({6}); }

Equation* GreaterThanMultiplicationEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::GreaterThan, skillType, answer);
}

Equation* GreaterThanMultiplicationEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    // Passing GreaterThan here too is intended, as it names the relation to break. For an answer
    // of 12, 3 x 4 is not greater and so counts as wrong.
    return wrongEquationOfKind(Kind::GreaterThan, skillType, answer);
}
