/*
 * Declares the not-equal variant of the addition-with-multiple-of generators, which inherits its
 * operand handling from the base class and overrides the subtypes and the two equation choices.
 */
#pragma once
#include "math/generators/BaseAdditionWithMultipleOfEquationGenerator.h"

// Correct candies differ from the answer; wrong ones equal it.
class InEqualityAdditionWithMultipleOfEquationGenerator : public BaseAdditionWithMultipleOfEquationGenerator {
public:
    // The object is autoreleased, so a holder must retain it.
    static InEqualityAdditionWithMultipleOfEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
