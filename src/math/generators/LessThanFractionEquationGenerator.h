#pragma once
#include "math/generators/BaseComparingFractionEquationGenerator.h"

// Correct candies are smaller than the answer by more than 0.01; wrong ones
// are larger by more than 0.01 (4 in 5) or equal to it (1 in 5).
class LessThanFractionEquationGenerator : public BaseComparingFractionEquationGenerator {
public:
    static LessThanFractionEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    int getRandomNumeratorForChoosingAnswer(SkillTypeModel* skillType) override;
    int getRandomDenominatorForChoosingAnswer(SkillTypeModel* skillType, int numerator) override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
