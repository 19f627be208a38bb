#pragma once
#include "math/generators/BaseFractionEquationGenerator.h"

// Decimals against fractions: every candy shows the other form of the
// answer's (a fraction board gets decimal candies and the reverse). Only
// values with a finite decimal are drawn. A wrong candy is 4 in 5 a value of
// its own and 1 in 5 the decimal-place error (3/10 shown as 3/100).
class BaseDecimalEquationGenerator : public BaseFractionEquationGenerator {
public:
    RefArray* getResultSubTypes() override;
    int getRandomDenominatorForChoosingAnswer(SkillTypeModel* skillType, int numerator) override;
    int getRandomDenominator(SkillTypeModel* skillType, int numerator, Answer* answer) override;
    // The smallest or the largest multiplier, each with even chance.
    int getRandomMultiplier(SkillTypeModel* skillType) override;
    // The candy in the other form, without a picture.
    Equation* buildEquation(SkillTypeModel* skillType, Answer* answer, bool isCorrect, int numerator,
                            int denominator, int multiplier) override;
    Equation* generateCorrectEquationForIndexChosenAnswers(SkillTypeModel* skillType, int index,
                                                           Answer* answer) override;
    Equation* generateWrongEquationForIndexChosenAnswersAllAnswers(SkillTypeModel* skillType, int index,
                                                                   Answer* answer) override;

    // An equivalent equation, then ten times the denominator.
    Equation* buildDecimalPlaceErrorEquation(SkillTypeModel* skillType, Answer* answer);

protected:
    // Whether the candies are decimals (the board's answer a fraction).
    virtual bool candiesAreDecimals() const = 0;
    bool acceptsFraction(int numerator, int denominator) override;
};
