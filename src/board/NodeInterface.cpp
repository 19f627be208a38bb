#include "board/NodeInterface.h"

#include "app/CLSLOG.h"
#include "engine/SceneNode.h"

void NodeInterface::addChild(SceneNode* node, int z) {
    auto* self = dynamic_cast<SceneNode*>(this);
    if (self == nullptr) {
        CLSLOG("NodeInterface::addChild on an object that is not a node: nothing added");
        return;
    }
    // The node's own operation: an implementer overriding both would otherwise call itself.
    self->SceneNode::addChild(node, z);
}
