/*
 * Declares the subtraction generator for not-equal tasks, which adds the subtypes and the
 * comparison rule to the subtraction base class.
 */
#pragma once
#include "math/generators/BaseSubtractionEquationGenerator.h"

// Correct candies differ from the answer; wrong ones equal it.
class InEqualitySubtractionEquationGenerator : public BaseSubtractionEquationGenerator {
public:
    // The object comes autoreleased; retain it to keep it beyond the current pool.
    static InEqualitySubtractionEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
