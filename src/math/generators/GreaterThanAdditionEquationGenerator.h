#pragma once
#include "math/generators/BaseAdditionEquationGenerator.h"

// Correct candies lie above the answer; wrong ones below it or, about one time in five, on it.
class GreaterThanAdditionEquationGenerator : public BaseAdditionEquationGenerator {
public:
    static GreaterThanAdditionEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
