/*
 * Builds subtraction candies for the not-equal task, with one override for differences that miss
 * the answer and one for differences that hit it, both through shared helpers.
 */
#include "math/generators/InEqualitySubtractionEquationGenerator.h"

#include "engine/RefArray.h"

InEqualitySubtractionEquationGenerator* InEqualitySubtractionEquationGenerator::create() { return makeAutoreleased<InEqualitySubtractionEquationGenerator>(); }

RefArray* InEqualitySubtractionEquationGenerator::getResultSubTypes() { return resultSubTypesOf({2, 4}); }

Equation* InEqualitySubtractionEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::InEquality, skillType, answer);
}

Equation* InEqualitySubtractionEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    // With an answer worth 5, 9 - 4 is wrong here and 9 - 3 would be correct.
    return wrongEquationOfKind(Kind::InEquality, skillType, answer);
}
