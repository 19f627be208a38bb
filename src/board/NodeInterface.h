#pragma once

class SceneNode;

// Lets an interface add nodes to the scene node that implements it.
class NodeInterface {
public:
    virtual ~NodeInterface() = default;

    // Adds the node as a child of the implementer at z; an implementer that
    // is not a SceneNode adds nothing and logs one line.
    virtual void addChild(SceneNode* node, int z);
};
