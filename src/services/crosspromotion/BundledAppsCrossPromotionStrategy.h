#pragma once
#include "services/crosspromotion/CrossPromotionStrategy.h"

// The homes' backgrounds of the apps as shipped: the story edition's picture
// fading between full and half opacity for ever, the peeling animation of
// the multiplayer edition, and the plain peeling animation of any other app.
class BundledAppsCrossPromotionStrategy : public CrossPromotionStrategy {
public:
    static BundledAppsCrossPromotionStrategy* create();

    static const char* const kStoryBackground;
    static const char* const kMultiplayerAnimation;
    static const char* const kOtherAppsAnimation;

    bool init() override { return true; }
    SceneNode* getHomeBackground() override;

    BundledAppsCrossPromotionStrategy() = default;

private:
    static SceneNode* fadingPicture();
    static SceneNode* peelingAnimation(const char* name);
};
