#pragma once
#include "engine/BoxedValues.h"
#include "engine/Geometry.h"
#include "engine/RefArray.h"

// The cell of a position list read from a layer file ([x, y] as BoxedFloat);
// (0, 0) for a missing or short list.
inline PointF pointOfLayerPosition(const RefArray* position) {
    if (position == nullptr || position->count() < 2) return PointF();
    auto* x = position->atAs<BoxedFloat>(0);
    auto* y = position->atAs<BoxedFloat>(1);
    return PointF(x ? x->getValue() : 0.0f, y ? y->getValue() : 0.0f);
}
