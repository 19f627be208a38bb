/*
 * Finds divisors by trial division and turns the list into text, one method feeding the other. The
 * shared helper sits behind a file-local pointer that holds no reference, so the destructor has to
 * reset it.
 */
#include "math/answers/TessavonMathUtil.h"

#include <string>

#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"

namespace {

TessavonMathUtil* sharedMathUtil = nullptr;

}  // namespace

TessavonMathUtil* TessavonMathUtil::getSharedInstance() {
    if (sharedMathUtil == nullptr) {
        sharedMathUtil = makeAutoreleased<TessavonMathUtil>();
    }
    return sharedMathUtil;
}

TessavonMathUtil::~TessavonMathUtil() {
    if (sharedMathUtil == this) {
        sharedMathUtil = nullptr;
    }
}

RefArray* TessavonMathUtil::getFactorsOf(int n) {
    RefArray* factors = RefArray::create();
    // No divisor of n lies strictly between n / 2 and n, so half suffices: 12 tries 1 to 6 and
    // keeps 1, 2, 3, 4 and 6.
    for (int i = 1; i <= n / 2; ++i) {
        if (n % i == 0) {
            factors->append(BoxedInteger::create(i));
        }
    }
    factors->append(BoxedInteger::create(n));
    return factors;
}

BoxedString* TessavonMathUtil::getFactorsOfAsCSV(int n) {
    std::string text;
    for (RefCounted* entry : *getFactorsOf(n)) {
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(static_cast<BoxedInteger*>(entry)->getValue());
    }
    return BoxedString::create(text);
}
