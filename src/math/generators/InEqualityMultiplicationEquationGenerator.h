/*
 * Declares the multiplication generator for not-equal tasks, which plugs its subtypes and its two
 * equation choices into the multiplication base class.
 */
#pragma once
#include "math/generators/BaseMultiplicationEquationGenerator.h"

// Correct candies differ from the answer; wrong ones equal it.
class InEqualityMultiplicationEquationGenerator : public BaseMultiplicationEquationGenerator {
public:
    static InEqualityMultiplicationEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    // Breaking a not-equal rule leaves one outcome, a product equal to the answer.
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
