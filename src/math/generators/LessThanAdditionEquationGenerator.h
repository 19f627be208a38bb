#pragma once
#include "math/generators/BaseAdditionEquationGenerator.h"

// Correct candies lie below the answer; wrong ones above it or, about one time in five, on it.
class LessThanAdditionEquationGenerator : public BaseAdditionEquationGenerator {
public:
    static LessThanAdditionEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
