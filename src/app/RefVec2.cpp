/*
 * Makes autoreleased points: a caller that keeps one must retain it.
 */
#include "app/RefVec2.h"

RefVec2* RefVec2::create(const PointF& position) { return makeAutoreleased<RefVec2>(position); }
