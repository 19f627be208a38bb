#pragma once

class ParticleSystem;
class SceneNode;

// The engine's rain with the game's drops ("Assets/image/tessavon/particles/rain.png"),
// added to the node at z 11. Null for a null node.
class RainFall {
public:
    static constexpr const char* kImage = "Assets/image/tessavon/particles/rain.png";
    static ParticleSystem* createIn(SceneNode* node);
};
