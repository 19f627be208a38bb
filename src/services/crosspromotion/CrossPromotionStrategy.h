#pragma once
#include "engine/RefCounted.h"

class SceneNode;

// What a home screen shows behind its buttons. The homes ask the factory
// for a strategy, add its background at z 0 and let the strategy go.
class CrossPromotionStrategy : public RefCounted {
public:
    ~CrossPromotionStrategy() override = default;
    virtual bool init() = 0;
    // A new node, not yet added; null when it cannot be made.
    virtual SceneNode* getHomeBackground() = 0;
};
