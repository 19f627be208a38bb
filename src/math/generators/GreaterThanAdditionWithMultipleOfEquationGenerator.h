#pragma once
#include "math/generators/BaseAdditionWithMultipleOfEquationGenerator.h"

// Correct candies lie above the answer; wrong ones below it or, about one time in five, on it.
class GreaterThanAdditionWithMultipleOfEquationGenerator : public BaseAdditionWithMultipleOfEquationGenerator {
public:
    static GreaterThanAdditionWithMultipleOfEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
