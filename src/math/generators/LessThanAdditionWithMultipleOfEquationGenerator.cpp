/*
 * Applies the less-than rule to the addition-with-multiple-of family; the overrides pick the
 * comparison and the helper, and leave the choice of operands to shared code.
 */
#include "math/generators/LessThanAdditionWithMultipleOfEquationGenerator.h"

#include "engine/RefArray.h"

LessThanAdditionWithMultipleOfEquationGenerator* LessThanAdditionWithMultipleOfEquationGenerator::create() { return makeAutoreleased<LessThanAdditionWithMultipleOfEquationGenerator>(); }

RefArray* LessThanAdditionWithMultipleOfEquationGenerator::getResultSubTypes() { return resultSubTypesOf({5}); }

Equation* LessThanAdditionWithMultipleOfEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::LessThan, skillType, answer);
}

Equation* LessThanAdditionWithMultipleOfEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    // The kind stays LessThan because it names the rule of the task, not the relation that the
    // wrong candy ends up with.
    return wrongEquationOfKind(Kind::LessThan, skillType, answer);
}
