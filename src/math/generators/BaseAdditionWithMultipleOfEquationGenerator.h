/*
 * Declares a generator that starts from a chosen answer and derives both operands from it, so the
 * answer has to be picked before either equation method is called.
 */
#pragma once
#include "math/generators/BaseWholeNumberEquationGenerator.h"

// Sums whose second operand is a multiple of num2MultipleOf (adding tens,
// fives, ...), the multiple written second.
class BaseAdditionWithMultipleOfEquationGenerator : public BaseWholeNumberEquationGenerator {
public:
    BoxedString* getSkillTypeClass() override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    // Null without an answer, for a record of another class, for a multiple that is not positive,
    // or when no drawn multiple fits into the answer.
    Equation* generateEqualityEquationForChosenAnswersIsCorrect(SkillTypeModel* skillType, Answer* answer,
                                                                bool isCorrect) override;
    Equation* generateInEqualityEquationForChosenAnswersAllAnswersIsCorrectInequalityType(
        SkillTypeModel* skillType, Answer* answer, bool isCorrect, int inequalityType) override;
    int getMaxNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType, int inequalityType, int answer) override;
    int getMinNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType, int inequalityType, int answer) override;
};
