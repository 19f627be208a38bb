#pragma once
#include "math/generators/BaseAdditionEquationGenerator.h"

// Correct candies equal the answer; wrong ones take another value of the wrong range.
class EqualityAdditionEquationGenerator : public BaseAdditionEquationGenerator {
public:
    static EqualityAdditionEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
