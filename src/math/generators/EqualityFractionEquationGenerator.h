#pragma once
#include "math/generators/BaseFractionEquationGenerator.h"

// Correct candies are fractions equivalent to the answer; wrong ones have
// another value.
class EqualityFractionEquationGenerator : public BaseFractionEquationGenerator {
public:
    static EqualityFractionEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
