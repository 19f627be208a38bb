#pragma once
#include "math/generators/BaseSubtractionEquationGenerator.h"

// Correct candies equal the answer; wrong ones take another value of the wrong range.
class EqualitySubtractionEquationGenerator : public BaseSubtractionEquationGenerator {
public:
    static EqualitySubtractionEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
