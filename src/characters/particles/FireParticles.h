#pragma once
#include "engine/Geometry.h"

class ParticleSystem;
class SceneNode;

// An endless fire at a point ("Assets/image/tessavon/particles/fire.png"):
// 80 particles a second rising at 60 +/- 20 for 3 +/- 0.25 s, born within
// (20, 20) of the point, shrinking from 54 +/- 10 to nothing; at most 250.
// It leaves with its parent. Null for a null parent.
class FireParticles {
public:
    static constexpr const char* kImage = "Assets/image/tessavon/particles/fire.png";
    static ParticleSystem* createInPositionZ(SceneNode* parent, const PointF& position, int z);
};
