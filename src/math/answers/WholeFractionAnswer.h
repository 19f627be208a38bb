#pragma once
#include <string>

#include "math/answers/FractionAnswer.h"

// A whole number written as a fraction (12 over 4 for 3); its value is the
// whole quotient.
class WholeFractionAnswer : public FractionAnswer {
public:
    WholeFractionAnswer() = default;
    static WholeFractionAnswer* create(int num1, int num2, int multiplier, bool isVisual);

    std::string className() const override { return "WholeFractionAnswer"; }
    // num1 / num2 in whole numbers ("%d"); 0 without a denominator.
    BoxedString* getEquationValue() const override;
};
