#pragma once
#include "app/BoxedConstant.h"

// Keys of the world map's revediz data.
namespace MapKeys {
Q2_BOXED_CONSTANT(kName, "name");
Q2_BOXED_CONSTANT(kStep, "step");
Q2_BOXED_CONSTANT(kIsFlipped, "isFlipped");
Q2_BOXED_CONSTANT(kState, "state");
Q2_BOXED_CONSTANT(kRevediz, "revediz");
Q2_BOXED_CONSTANT(kStep1, "step1");
Q2_BOXED_CONSTANT(kRevedizName, "revedizName");
Q2_BOXED_CONSTANT(kRevedizNameLabel, "revedizNameLabel");
Q2_BOXED_CONSTANT(kRevedizPath, "revedizPath");
}  // namespace MapKeys
