#pragma once
#include "engine/SceneNode.h"

// Something widgets can be added to at a z order: the board layer is one.
// Unless overridden the node goes straight into the implementer, which must
// itself be a scene node.
class NodeInterface {
public:
    virtual void addChild(SceneNode* node, int z) {
        if (auto* self = dynamic_cast<SceneNode*>(this)) self->addChild(node, z);
    }

    virtual ~NodeInterface() = default;
};
