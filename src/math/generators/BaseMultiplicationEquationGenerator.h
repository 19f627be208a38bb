#pragma once
#include "math/generators/BaseWholeNumberEquationGenerator.h"

// A times table: products of correctMultiplier, written with the multiplier
// first.
class BaseMultiplicationEquationGenerator : public BaseWholeNumberEquationGenerator {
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
    // The table's multiplier; 0 for a record of another class or a table of 0.
    static int multiplierOf(SkillTypeModel* skillType);
};
