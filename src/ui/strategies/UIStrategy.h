#pragma once
#include <string>

#include "engine/Geometry.h"
#include "ui/strategies/UINodeConfig.h"

class Button;
class SceneNode;
class Sprite;

// Builds the pictures and buttons of the two full-screen offer scenes, with
// places and scales tuned per device class. The scale s starts at 1, is set
// by `init` (frame width / the strategy's reference width) and again by the
// background builders (window width / picture width), so a scene builds its
// background first and its buttons after. Every picture goes through its
// locale variant. Each builder answers a new autoreleased node, or null when
// its picture is missing. Subclasses give only what differs per class.
class UIStrategy {
public:
    virtual SceneNode* createSingleAppCrossPromotionSceneBackground(const UINodeConfig& config);
    virtual SceneNode* createSingleAppCrossPromotionSceneCloseButton(const UINodeConfig& config);
    virtual SceneNode* createSingleAppCrossPromotionSceneCtaButton(const UINodeConfig& config);
    virtual SceneNode* createTalkToDeveloperHomeScreenButton();
    virtual SceneNode* createTalkToDeveloperOfferSceneBackground();
    virtual SceneNode* createTalkToDeveloperOfferSceneCloseButton();
    virtual SceneNode* createTalkToDeveloperOfferSceneForeground();
    virtual SceneNode* createTalkToDeveloperOfferSceneOfferLinkButton();
    virtual SceneNode* createTalkToDeveloperOfferScene2Background();
    virtual SceneNode* createTalkToDeveloperOfferScene2CloseButton();
    virtual SceneNode* createTalkToDeveloperOfferScene2OfferLinkButton();
    virtual ~UIStrategy() = default;

    // scale := frame width / reference width; logs the class name.
    bool init();
    float getScale() const { return scale_; }
    const SizeF& getWindowSize() const { return windowSize_; }

protected:
    UIStrategy();

    // The GL view's frame width (the window width without a view).
    float frameWidth() const;
    virtual std::string className() const = 0;
    virtual float referenceWidth() const = 0;
    // The call-to-action's anchor and position of this device class.
    virtual PointF ctaAnchor(const UINodeConfig& config) const { return config.phoneAnchor; }
    virtual PointF ctaPosition(const UINodeConfig& config) const { return config.phonePosition; }
    // Where the cross-promotion close button stands, for its own size.
    virtual PointF crossPromotionClosePosition(const SizeF& own) const;
    // Heights of the bottom buttons as a part of the window height.
    virtual float homeButtonHeight() const { return 0.018f; }
    virtual float offerLinkHeight() const { return 0.1f; }
    virtual float offer2LinkHeight() const { return 0.08f; }

private:
    Sprite* fullWidthBackground(const std::string& path);
    Button* scaledButton(const std::string& path, const PointF& anchor);
    SceneNode* closeButton();

    SizeF windowSize_;
    float scale_ = 1.0f;
};
