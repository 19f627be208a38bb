#pragma once
#include "app/BoxedConstant.h"

// Sprite frame names of the candy counter.
namespace CandyCounterNames {
Q2_BOXED_CONSTANT(kCounterCandy, "counter-candy");
Q2_BOXED_CONSTANT(kCounterCandyGlow, "counter-candy-glow");
Q2_BOXED_CONSTANT(kCounterCandyShoot, "counter-candy-shoot");
Q2_BOXED_CONSTANT(kCounterCandyBlue, "counter-candy-blue");
Q2_BOXED_CONSTANT(kCounterCandyYellow, "counter-candy-yellow");
}  // namespace CandyCounterNames
