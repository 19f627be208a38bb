#pragma once
#include <string>

// A timed event of a skeleton animation, as the event listener receives it.
struct SkeletonEvent {
    std::string name;
    float time = 0.0f;  // seconds into the animation
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};
