#pragma once
#include "engine/Geometry.h"

class ParticleSystem;
class SceneNode;

// A burst of star particles ("Assets/image/tessavon/stars/center.png"): all
// of them at once in its 0.1 s, flying out at 500 +/- 100 in the given
// direction under the given gravity, each living up to 5 s; the system
// removes itself when the last one has died. Added to the parent at z 11 with
// the tag. Null for a null parent.
class TessavonExplosion {
public:
    static constexpr const char* kImage = "Assets/image/tessavon/stars/center.png";
    static ParticleSystem* createInWithPositionWithAngleWithAngleVarWithXGravityWithYGravityWithTotalParticles(
        SceneNode* parent, const PointF& position, float angle, float angleVar, float xGravity, float yGravity,
        int totalParticles, int tag);
};
