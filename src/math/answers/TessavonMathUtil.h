#pragma once
#include "engine/RefCounted.h"

class BoxedString;
class RefArray;

// Factors of whole numbers, for the prime explanation and the factor and
// prime generators.
class TessavonMathUtil : public RefCounted {
public:
    // Made on demand and autoreleased, not kept: the next request after the
    // frame's drain makes a new one.
    static TessavonMathUtil* getSharedInstance();

    TessavonMathUtil() = default;
    ~TessavonMathUtil() override;
    bool init() { return true; }

    // 1 .. n/2 that divide n, ascending, then n itself; n alone for n <= 1.
    RefArray* getFactorsOf(int n);
    // The factors joined by ", ".
    BoxedString* getFactorsOfAsCSV(int n);
};
