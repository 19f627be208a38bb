/*
 * Declares the division generator for not-equal tasks, leaving the division itself to the base
 * class and fixing what counts as a correct or a wrong quotient.
 */
#pragma once
#include "math/generators/BaseDivisionEquationGenerator.h"

// Correct candies differ from the answer; wrong ones equal it.
class InEqualityDivisionEquationGenerator : public BaseDivisionEquationGenerator {
public:
    static InEqualityDivisionEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    // The index is part of the inherited signature; the definition ignores it.
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
