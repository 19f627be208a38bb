#pragma once
#include "engine/SceneNode.h"

// The root of a node tree the director shows. Its content size is the window
// size and it is placed by its lower-left corner.
class Scene : public SceneNode {
public:
    static Scene* create();
    bool init() override;

    Scene() = default;
};
