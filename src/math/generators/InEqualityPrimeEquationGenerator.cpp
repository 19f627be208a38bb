/*
 * Builds candies for picking out composite numbers, using an inequality helper for the correct
 * ones and an equality helper for the wrong ones, instead of one comparison kind for both.
 */
#include "math/generators/InEqualityPrimeEquationGenerator.h"

#include "engine/RefArray.h"
#include "math/ResultSubTypeEnum.h"

InEqualityPrimeEquationGenerator* InEqualityPrimeEquationGenerator::create() { return makeAutoreleased<InEqualityPrimeEquationGenerator>(); }

RefArray* InEqualityPrimeEquationGenerator::getResultSubTypes() { return resultSubTypesOf({kResultSubTypeNotEqual}); }

Equation* InEqualityPrimeEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return generateInEqualityEquationForChosenAnswersIsCorrect(skillType, answer, true);
}

Equation* InEqualityPrimeEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    // The final flag marks the equation as wrong and must agree with the helper: equality goes
    // with false, inequality with true.
    return generateEqualityEquationForChosenAnswersIsCorrect(skillType, answer, false);
}
