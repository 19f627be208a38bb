/*
 * Declares the addition generator for not-equal tasks; its base class deals with addition, while
 * the overrides settle the result subtypes and the rule for candies.
 */
#pragma once
#include "math/generators/BaseAdditionEquationGenerator.h"

// Correct candies differ from the answer; wrong ones equal it.
class InEqualityAdditionEquationGenerator : public BaseAdditionEquationGenerator {
public:
    static InEqualityAdditionEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    // For an answer worth 7, 3 + 5 is correct.
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
