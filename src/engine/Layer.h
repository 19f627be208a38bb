#pragma once
#include "engine/SceneNode.h"

// A full-window node placed by its lower-left corner whatever the anchor.
class Layer : public SceneNode {
public:
    static Layer* create();
    bool init() override;

    Layer() = default;
};
