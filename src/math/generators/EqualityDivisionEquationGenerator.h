#pragma once
#include "math/generators/BaseDivisionEquationGenerator.h"

// Correct candies equal the answer; wrong ones take another value of the wrong range.
class EqualityDivisionEquationGenerator : public BaseDivisionEquationGenerator {
public:
    static EqualityDivisionEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
