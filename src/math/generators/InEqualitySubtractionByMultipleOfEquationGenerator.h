/*
 * Declares the not-equal variant of the subtraction-by-multiple-of generators, with the operand
 * handling inherited and the comparison rule set by the overrides.
 */
#pragma once
#include "math/generators/BaseSubtractionByMultipleOfEquationGenerator.h"

// Correct candies differ from the answer; wrong ones equal it.
class InEqualitySubtractionByMultipleOfEquationGenerator : public BaseSubtractionByMultipleOfEquationGenerator {
public:
    static InEqualitySubtractionByMultipleOfEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    // Takes the same arguments as the correct version, so the method called is what decides the
    // outcome.
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
