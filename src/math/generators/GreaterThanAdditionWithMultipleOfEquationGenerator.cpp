/*
 * Sets up the greater-than rounds for additions built by the multiple-of base class, which makes
 * the candies once it is told the relation.
 */
#include "math/generators/GreaterThanAdditionWithMultipleOfEquationGenerator.h"

#include "engine/RefArray.h"

GreaterThanAdditionWithMultipleOfEquationGenerator* GreaterThanAdditionWithMultipleOfEquationGenerator::create() { return makeAutoreleased<GreaterThanAdditionWithMultipleOfEquationGenerator>(); }

RefArray* GreaterThanAdditionWithMultipleOfEquationGenerator::getResultSubTypes() { return resultSubTypesOf({6}); }

Equation* GreaterThanAdditionWithMultipleOfEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::GreaterThan, skillType, answer);
}

Equation* GreaterThanAdditionWithMultipleOfEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    // The relation passed is the same as for correct candies, and the helper returns a sum that
    // breaks it: for an answer of 20, both 15 and 20 do.
    return wrongEquationOfKind(Kind::GreaterThan, skillType, answer);
}
