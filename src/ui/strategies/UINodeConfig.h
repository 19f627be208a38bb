#pragma once
#include <string>

#include "engine/Geometry.h"

// One node of the single-app cross-promotion scene: its picture and, per
// device class, the anchor and the position of its call-to-action.
struct UINodeConfig {
    std::string picturePath;
    PointF tabletAnchor;
    PointF tabletPosition;
    PointF phoneAnchor;
    PointF phonePosition;
    PointF tallPhoneAnchor;
    PointF tallPhonePosition;
};
