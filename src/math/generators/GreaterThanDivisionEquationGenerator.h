#pragma once
#include "math/generators/BaseDivisionEquationGenerator.h"

// Correct candies lie above the answer; wrong ones below it or, about one time in five, on it.
class GreaterThanDivisionEquationGenerator : public BaseDivisionEquationGenerator {
public:
    static GreaterThanDivisionEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
