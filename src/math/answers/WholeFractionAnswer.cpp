/*
 * Builds autoreleased answers and prints their truncated quotient, testing the denominator first
 * because integer division by zero is undefined.
 */
#include "math/answers/WholeFractionAnswer.h"

#include "engine/BoxedString.h"

WholeFractionAnswer* WholeFractionAnswer::create(int num1, int num2, int multiplier, bool isVisual) {
    return makeAutoreleased<WholeFractionAnswer>(num1, num2, multiplier, isVisual);
}

BoxedString* WholeFractionAnswer::getEquationValue() const {
    return BoxedString::format("%d", getNum2() == 0 ? 0 : getNum1() / getNum2());
}
