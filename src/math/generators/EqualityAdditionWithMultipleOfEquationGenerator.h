#pragma once
#include "math/generators/BaseAdditionWithMultipleOfEquationGenerator.h"

// Correct candies equal the answer; wrong ones take another value of the wrong range.
class EqualityAdditionWithMultipleOfEquationGenerator : public BaseAdditionWithMultipleOfEquationGenerator {
public:
    static EqualityAdditionWithMultipleOfEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
