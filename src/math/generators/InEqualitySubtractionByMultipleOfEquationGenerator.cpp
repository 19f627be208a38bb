/*
 * Applies the not-equal rule to the subtraction-by-multiple-of family; the overrides select a
 * shared helper and a comparison kind and do no arithmetic themselves.
 */
#include "math/generators/InEqualitySubtractionByMultipleOfEquationGenerator.h"

#include "engine/RefArray.h"

InEqualitySubtractionByMultipleOfEquationGenerator* InEqualitySubtractionByMultipleOfEquationGenerator::create() { return makeAutoreleased<InEqualitySubtractionByMultipleOfEquationGenerator>(); }

RefArray* InEqualitySubtractionByMultipleOfEquationGenerator::getResultSubTypes() { return resultSubTypesOf({2, 4}); }

Equation* InEqualitySubtractionByMultipleOfEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::InEquality, skillType, answer);
}

Equation* InEqualitySubtractionByMultipleOfEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    // Passing Equality-like intent through another kind would change which rule is broken;
    // InEquality here means that the result must equal the answer.
    return wrongEquationOfKind(Kind::InEquality, skillType, answer);
}
