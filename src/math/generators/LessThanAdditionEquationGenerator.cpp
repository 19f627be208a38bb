/*
 * Builds addition candies for the less-than task by passing one comparison kind to a shared helper
 * for correct sums and another for wrong ones.
 */
#include "math/generators/LessThanAdditionEquationGenerator.h"

#include "engine/RefArray.h"

LessThanAdditionEquationGenerator* LessThanAdditionEquationGenerator::create() { return makeAutoreleased<LessThanAdditionEquationGenerator>(); }

RefArray* LessThanAdditionEquationGenerator::getResultSubTypes() { return resultSubTypesOf({5}); }

Equation* LessThanAdditionEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::LessThan, skillType, answer);
}

Equation* LessThanAdditionEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    // With an answer worth 10, 6 + 5 and 6 + 4 are both wrong, since a tie is not less.
    return wrongEquationOfKind(Kind::LessThan, skillType, answer);
}
