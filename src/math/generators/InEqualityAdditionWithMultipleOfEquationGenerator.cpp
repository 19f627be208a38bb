/*
 * Applies the not-equal rule to the addition-with-multiple-of family: its overrides differ from
 * the plain addition generator's in nothing but the class they belong to, so a change to the rule
 * belongs in both.
 */
#include "math/generators/InEqualityAdditionWithMultipleOfEquationGenerator.h"

#include "engine/RefArray.h"

InEqualityAdditionWithMultipleOfEquationGenerator* InEqualityAdditionWithMultipleOfEquationGenerator::create() { return makeAutoreleased<InEqualityAdditionWithMultipleOfEquationGenerator>(); }

RefArray* InEqualityAdditionWithMultipleOfEquationGenerator::getResultSubTypes() { return resultSubTypesOf({2, 4}); }

// The index is left unnamed because the position of a candy has no influence on its equation.
Equation* InEqualityAdditionWithMultipleOfEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::InEquality, skillType, answer);
}

Equation* InEqualityAdditionWithMultipleOfEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    return wrongEquationOfKind(Kind::InEquality, skillType, answer);
}
