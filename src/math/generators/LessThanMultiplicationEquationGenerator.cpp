/*
 * Builds multiplication candies for the less-than task; the two equation overrides share the
 * comparison kind and differ in the helper that applies it.
 */
#include "math/generators/LessThanMultiplicationEquationGenerator.h"

#include "engine/RefArray.h"

LessThanMultiplicationEquationGenerator* LessThanMultiplicationEquationGenerator::create() { return makeAutoreleased<LessThanMultiplicationEquationGenerator>(); }

RefArray* LessThanMultiplicationEquationGenerator::getResultSubTypes() { return resultSubTypesOf({5}); }

Equation* LessThanMultiplicationEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return correctEquationOfKind(Kind::LessThan, skillType, answer);
}

Equation* LessThanMultiplicationEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    // Both overrides must name the same kind, or the wrong candies would be measured against a
    // different rule from the correct ones.
    return wrongEquationOfKind(Kind::LessThan, skillType, answer);
}
