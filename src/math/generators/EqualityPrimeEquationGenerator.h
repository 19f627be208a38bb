/*
 * Declares the prime board's generator, which settles the result sub type and which inherited
 * builder serves each candy request.
 */
#pragma once
#include "math/generators/BasePrimeEquationGenerator.h"

// Select All Primes: correct candies are primes, wrong ones composite numbers.
class EqualityPrimeEquationGenerator : public BasePrimeEquationGenerator {
public:
    static EqualityPrimeEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    // The index is part of the inherited signature; the implementation does not use it.
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
