#pragma once
#include "math/generators/BaseDecimalEquationGenerator.h"

// A decimal board with fraction candies: 0.3 is answered by 3/10.
class EqualityFractionEquivalentDecimalEquationGenerator : public BaseDecimalEquationGenerator {
public:
    static EqualityFractionEquivalentDecimalEquationGenerator* create();

    BoxedString* getSkillTypeClass() override;
    // The board's answer is the decimal.
    Answer* buildAnswer(SkillTypeModel* skillType, int numerator, int denominator, int multiplier) override;

protected:
    bool candiesAreDecimals() const override { return false; }
};
