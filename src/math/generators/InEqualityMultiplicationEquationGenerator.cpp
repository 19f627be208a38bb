/*
 * Builds multiplication candies for the not-equal task: the skill type and answer go unchanged to
 * a shared helper, together with the kind of comparison that the correct products must satisfy.
 */
#include "math/generators/InEqualityMultiplicationEquationGenerator.h"

#include "engine/RefArray.h"

InEqualityMultiplicationEquationGenerator* InEqualityMultiplicationEquationGenerator::create() { return makeAutoreleased<InEqualityMultiplicationEquationGenerator>(); }

RefArray* InEqualityMultiplicationEquationGenerator::getResultSubTypes() { return resultSubTypesOf({2, 4}); }

Equation* InEqualityMultiplicationEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::InEquality, skillType, answer);
}

Equation* InEqualityMultiplicationEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    // With an answer worth 12, 3 x 4 is a wrong candy because it equals the answer; 3 x 5 would be
    // correct.
    return wrongEquationOfKind(Kind::InEquality, skillType, answer);
}
