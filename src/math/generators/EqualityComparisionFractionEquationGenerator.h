#pragma once
#include "math/generators/BaseComparingFractionEquationGenerator.h"

// Comparing fractions for equality: correct candies are equivalent to the
// answer, wrong ones have another value.
class EqualityComparisionFractionEquationGenerator : public BaseComparingFractionEquationGenerator {
public:
    static EqualityComparisionFractionEquationGenerator* create();

    RefArray* getResultSubTypes() override;
    // numerator + 2 up to the largest denominator; 0 when that is empty.
    int getRandomDenominatorForChoosingAnswer(SkillTypeModel* skillType, int numerator) override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;
};
