#pragma once
#include <string>

#include "math/answers/FractionAnswer.h"

// The value num1/num2 written as a decimal with as many places as it needs
// (3/100 reads 0.03, 1/4 reads 0.25, 1/2 reads 0.5).
class DecimalAnswer : public FractionAnswer {
public:
    DecimalAnswer() = default;
    static DecimalAnswer* create(int num1, int num2, int multiplier, bool isVisual);

    std::string className() const override { return "DecimalAnswer"; }
    BoxedString* description() const override;
    BoxedString* getEquationValue() const override;

    // Whether num/den has a finite decimal expansion (den 0 has none).
    static bool isTerminating(int num, int den);
    // The exact decimal text of a terminating value, at least one place; a
    // value that never ends is cut to three places. "0.0" for den 0.
    static std::string decimalTextOf(int num, int den);
};
