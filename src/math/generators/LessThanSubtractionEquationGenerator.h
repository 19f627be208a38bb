#pragma once
#include "math/generators/BaseSubtractionEquationGenerator.h"

// Correct candies lie below the answer; wrong ones above it or, about one time in five, on it.
class LessThanSubtractionEquationGenerator : public BaseSubtractionEquationGenerator {
public:
    static LessThanSubtractionEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
