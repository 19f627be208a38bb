/*
 * Builds division candies for the not-equal task by forwarding to two shared helpers, one for
 * quotients that keep the rule and one for quotients that break it.
 */
#include "math/generators/InEqualityDivisionEquationGenerator.h"

#include "engine/RefArray.h"

InEqualityDivisionEquationGenerator* InEqualityDivisionEquationGenerator::create() { return makeAutoreleased<InEqualityDivisionEquationGenerator>(); }

RefArray* InEqualityDivisionEquationGenerator::getResultSubTypes() { return resultSubTypesOf({2, 4}); }

Equation* InEqualityDivisionEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::InEquality, skillType, answer);
}

Equation* InEqualityDivisionEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    // With an answer worth 4, 12 / 3 belongs here, while 12 / 2 belongs to the correct candies.
    return wrongEquationOfKind(Kind::InEquality, skillType, answer);
}
