#pragma once

class ParticleSystem;
class SceneNode;

// The engine's snow with the game's flakes ("Assets/image/tessavon/particles/snow.png"),
// start size 5 +/- 2, added to the node at z 11. Null for a null node.
class SnowFall {
public:
    static constexpr const char* kImage = "Assets/image/tessavon/particles/snow.png";
    static ParticleSystem* createIn(SceneNode* node);
};
