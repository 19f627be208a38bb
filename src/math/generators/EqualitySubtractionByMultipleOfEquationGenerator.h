#pragma once
#include "math/generators/BaseSubtractionByMultipleOfEquationGenerator.h"

// Correct candies equal the answer; wrong ones take another value of the wrong range.
class EqualitySubtractionByMultipleOfEquationGenerator : public BaseSubtractionByMultipleOfEquationGenerator {
public:
    static EqualitySubtractionByMultipleOfEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
