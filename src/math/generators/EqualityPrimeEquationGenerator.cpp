/*
 * Connects prime boards to the inherited builders: correct candies come from the equality builder
 * with the flag true, wrong ones from the inequality builder with the flag false. Builder and flag
 * have to change together, or a candy would be marked against its content.
 */
#include "math/generators/EqualityPrimeEquationGenerator.h"

#include "engine/RefArray.h"
#include "math/ResultSubTypeEnum.h"

EqualityPrimeEquationGenerator* EqualityPrimeEquationGenerator::create() { return makeAutoreleased<EqualityPrimeEquationGenerator>(); }

RefArray* EqualityPrimeEquationGenerator::getResultSubTypes() { return resultSubTypesOf({kResultSubTypeEqual}); }

Equation* EqualityPrimeEquationGenerator::generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int, Answer* answer) {
    return generateEqualityEquationForChosenAnswersIsCorrect(skillType, answer, true);
}

Equation* EqualityPrimeEquationGenerator::generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int,
                                                                      Answer* answer) {
    return generateInEqualityEquationForChosenAnswersIsCorrect(skillType, answer, false);
}
