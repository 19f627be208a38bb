#pragma once
#include "engine/RefCounted.h"

class CrossPromotionStrategy;

// Makes the homes' cross-promotion strategy. One instance for the whole run.
class CrossPromotionStrategyFactory : public RefCounted {
public:
    static CrossPromotionStrategyFactory* getInstance();

    bool init() { return true; }
    // A new strategy on every call, autoreleased: use it at once. Null when
    // it cannot be made.
    CrossPromotionStrategy* getCrossPromotionStrategy();

private:
    CrossPromotionStrategyFactory() = default;
};
