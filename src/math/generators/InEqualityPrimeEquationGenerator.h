/*
 * Declares the composite-number counterpart within the prime generators, where being unequal means
 * not being prime.
 */
#pragma once
#include "math/generators/BasePrimeEquationGenerator.h"

// Select All Composite: correct candies are composite numbers, wrong ones primes.
class InEqualityPrimeEquationGenerator : public BasePrimeEquationGenerator {
public:
    static InEqualityPrimeEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    // For example, 9 = 3 x 3 is a correct candy, while 7 is a wrong one.
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
