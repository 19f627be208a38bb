/*
 * Writes a fraction as decimal text, exactly when it ends within nine places and rounded to three
 * otherwise. Description and equation value share that text, so what is shown and what is compared
 * agree.
 */
#include "math/answers/DecimalAnswer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/BoxedString.h"

namespace {

constexpr int kMostPlaces = 9;

long long gcdOf(long long a, long long b) {
    a = std::llabs(a);
    b = std::llabs(b);
    while (b != 0) {
        const long long r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// Places a terminating value needs (at least 1); -1 when it never ends.
int placesNeeded(long long num, long long den) {
    if (den == 0) return -1;
    // A zero numerator is replaced by the denominator, which reduces to 1 and gives one place, as
    // in "0.0".
    long long reduced = std::llabs(den) / gcdOf(num == 0 ? den : num, den);
    int twos = 0;
    int fives = 0;
    while (reduced % 2 == 0) { reduced /= 2; ++twos; }
    while (reduced % 5 == 0) { reduced /= 5; ++fives; }
    if (reduced != 1) return -1;
    // Each decimal place supplies one factor 2 and one factor 5, so the larger count decides: 3/8
    // has three twos and needs three places.
    const int places = twos > fives ? twos : fives;
    return places < 1 ? 1 : places;
}

}  // namespace

DecimalAnswer* DecimalAnswer::create(int num1, int num2, int multiplier, bool isVisual) {
    return makeAutoreleased<DecimalAnswer>(num1, num2, multiplier, isVisual);
}

bool DecimalAnswer::isTerminating(int num, int den) {
    const int places = placesNeeded(num, den);
    return places > 0 && places <= kMostPlaces;
}

std::string DecimalAnswer::decimalTextOf(int num, int den) {
    if (den == 0) return "0.0";
    const int places = placesNeeded(num, den);
    if (places < 0 || places > kMostPlaces) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(num) / static_cast<double>(den));
        return buffer;
    }
    // Long division in whole numbers, so no digit is lost to rounding.
    const bool negative = (num < 0) != (den < 0) && num != 0;
    // Widened first, because the absolute value of the smallest int does not fit an int.
    long long n = std::llabs(static_cast<long long>(num));
    const long long d = std::llabs(static_cast<long long>(den));
    std::string text = negative ? "-" : "";
    text += std::to_string(n / d);
    text += '.';
    long long remainder = n % d;
    // For 3/8 the remainders 3, 6 and 4 give the digits 3, 7 and 5, so the text is "0.375".
    for (int i = 0; i < places; ++i) {
        remainder *= 10;
        text += static_cast<char>('0' + remainder / d);
        remainder %= d;
    }
    return text;
}

BoxedString* DecimalAnswer::description() const { return getEquationValue(); }

BoxedString* DecimalAnswer::getEquationValue() const { return BoxedString::create(decimalTextOf(getNum1(), getNum2())); }
