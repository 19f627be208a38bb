#pragma once
#include "engine/RefCounted.h"

class SceneNode;

// The base of touch, key and custom-event listeners. The dispatcher retains
// a registered listener; a listener never retains its node.
class EventListener : public RefCounted {
public:
    enum class Kind { Touch, Key, Custom };

    Kind getKind() const { return kind_; }
    // A disabled listener is skipped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    // The node of a scene-graph listener (null for fixed-priority ones).
    SceneNode* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    SceneNode* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long serial_ = 0;  // registration order
};
