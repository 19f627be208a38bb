/*
 * Builds addition candies for the not-equal task: both overrides pass the same kind to shared
 * helpers, and the choice of helper decides whether the sum keeps the rule or breaks it.
 */
#include "math/generators/InEqualityAdditionEquationGenerator.h"

#include "engine/RefArray.h"

InEqualityAdditionEquationGenerator* InEqualityAdditionEquationGenerator::create() { return makeAutoreleased<InEqualityAdditionEquationGenerator>(); }

RefArray* InEqualityAdditionEquationGenerator::getResultSubTypes() { return resultSubTypesOf({2, 4}); }

Equation* InEqualityAdditionEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::InEquality, skillType, answer);
}

Equation* InEqualityAdditionEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    // The kind names the rule being broken, so it stays InEquality though this sum equals the
    // answer.
    return wrongEquationOfKind(Kind::InEquality, skillType, answer);
}
