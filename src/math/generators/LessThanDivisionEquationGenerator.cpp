/*
 * Builds division candies for the less-than task, forwarding the skill type and answer to shared
 * helpers that create a quotient to keep or break the rule.
 */
#include "math/generators/LessThanDivisionEquationGenerator.h"

#include "engine/RefArray.h"

LessThanDivisionEquationGenerator* LessThanDivisionEquationGenerator::create() { return makeAutoreleased<LessThanDivisionEquationGenerator>(); }

RefArray* LessThanDivisionEquationGenerator::getResultSubTypes() { return resultSubTypesOf({5}); }

// The candy's index is ignored, so equations do not depend on their place in the set.
Equation* LessThanDivisionEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::LessThan, skillType, answer);
}

Equation* LessThanDivisionEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    return wrongEquationOfKind(Kind::LessThan, skillType, answer);
}
