#pragma once
#include "math/generators/BaseDecimalEquationGenerator.h"

// A fraction board with decimal candies: 3/10 is answered by 0.3.
class EqualityDecimalEquivalentFractionEquationGenerator : public BaseDecimalEquationGenerator {
public:
    static EqualityDecimalEquivalentFractionEquationGenerator* create();

    BoxedString* getSkillTypeClass() override;

protected:
    bool candiesAreDecimals() const override { return true; }
};
