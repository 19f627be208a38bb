#pragma once
#include "math/generators/BaseMultiplicationEquationGenerator.h"

// Correct candies equal the answer; wrong ones take another value of the wrong range.
class EqualityMultiplicationEquationGenerator : public BaseMultiplicationEquationGenerator {
public:
    static EqualityMultiplicationEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
