#pragma once
#include "math/generators/BaseWholeNumberEquationGenerator.h"

// Differences whose subtrahend is a multiple of num2MultipleOf (taking away
// tens, fives, ...), the minuend at most maxNum1.
class BaseSubtractionByMultipleOfEquationGenerator : public BaseWholeNumberEquationGenerator {
public:
    BoxedString* getSkillTypeClass() override;
    Answer* chooseNextAnswerAndReference(SkillTypeModel* skillType, BoxedString* lastSessionMinAnswer) override;
    Equation* generateEqualityEquationForChosenAnswersIsCorrect(SkillTypeModel* skillType, Answer* answer,
                                                                bool isCorrect) override;
    Equation* generateInEqualityEquationForChosenAnswersAllAnswersIsCorrectInequalityType(
        SkillTypeModel* skillType, Answer* answer, bool isCorrect, int inequalityType) override;
    int getMaxNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType, int inequalityType, int answer) override;
    int getMinNum1InequalityTypeChosenAnswer(SkillTypeModel* skillType, int inequalityType, int answer) override;

private:
    // The subtraction of a multiple that leaves `value`, or null.
    Equation* equationLeaving(SkillTypeModel* skillType, int correctAnswer, int value, bool isCorrect);
};
