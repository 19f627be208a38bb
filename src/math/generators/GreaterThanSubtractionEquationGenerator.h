#pragma once
#include "math/generators/BaseSubtractionEquationGenerator.h"

// Correct candies lie above the answer; wrong ones below it or, about one time in five, on it.
class GreaterThanSubtractionEquationGenerator : public BaseSubtractionEquationGenerator {
public:
    static GreaterThanSubtractionEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
