/*
 * Creates the nodes of the offer scenes from localised pictures, sized by one shared scale. init
 * derives that scale from the frame, each background builder replaces it with one that fits its
 * picture, and the button and foreground builders use whatever value is current. The common layout
 * is fixed here, while device classes differ through virtual anchors, positions and height
 * fractions. The nodes come back without a parent, for the caller to add.
 */
#include "ui/strategies/UIStrategy.h"

#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "engine/Button.h"
#include "engine/GLView.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"

namespace {

const char* const kOfferIcon = "Assets/image/tessavon/talkToDeveloper/offerIcon.png";
const char* const kOfferBackground = "Assets/image/tessavon/common/background.png";
const char* const kCloseButton = "Assets/image/tessavon/common/closeButton.png";
const char* const kOfferForeground = "Assets/image/tessavon/talkToDeveloper/foreground.png";
const char* const kOfferLinkButton = "Assets/image/tessavon/talkToDeveloper/offerLinkButton.png";
const char* const kOffer2Background = "Assets/image/tessavon/talkToDeveloper/iteration-3/background.png";
const char* const kOffer2LinkButton = "Assets/image/tessavon/talkToDeveloper/iteration-3/offerLinkButton.png";

// Anchors are fractions of the node's own size, counted from its lower-left corner; the anchor is
// the point that setPosition places.
const PointF kMiddle(0.5f, 0.5f);
const PointF kTopRight(1.0f, 1.0f);
const PointF kMiddleBottom(0.5f, 0.0f);
const PointF kMiddleTop(0.5f, 1.0f);

}  // namespace

// The window size is read once, so a later change of the window does not reach an existing
// strategy.
UIStrategy::UIStrategy() : windowSize_(SceneDirector::getInstance()->getWinSize()) {}

float UIStrategy::frameWidth() const {
    GLView* view = SceneDirector::getInstance()->getOpenGLView();
    return view ? view->getFrameSize().width : windowSize_.width;
}

// Kept apart from the constructor because className and referenceWidth are pure virtual here and
// can only be called once the subclass is built. A 2001-wide frame with reference 1334 gives scale
// 1.5.
bool UIStrategy::init() {
    scale_ = frameWidth() / referenceWidth();
    CLSLOG("%s", className().c_str());
    return true;
}

Sprite* UIStrategy::fullWidthBackground(const std::string& path) {
    Sprite* sprite = Sprite::create(getLocaleFileName(path));
    if (sprite == nullptr) return nullptr;
    const float width = sprite->getContentSize().width;
    // Replaces the scale from init for the nodes built after this one: a 1500-wide picture in a
    // 750-wide window gives 0.5. A picture of zero width leaves the earlier scale in force. Height
    // uses the same factor, so the picture fits the window's width but not necessarily its height.
    if (width > 0.0f) scale_ = windowSize_.width / width;
    sprite->setScale(scale_);
    sprite->setAnchorPoint(kMiddle);
    sprite->setPosition(PointF(windowSize_.width / 2.0f, windowSize_.height / 2.0f));
    return sprite;
}

// Takes the scale as it stands at this moment; a background built later does not resize the
// button.
Button* UIStrategy::scaledButton(const std::string& path, const PointF& anchor) {
    Button* button = Button::create(getLocaleFileName(path));
    if (button == nullptr) return nullptr;
    button->setScale(scale_);
    button->setAnchorPoint(anchor);
    return button;
}

// Steps in from the top-right corner by one scaled button size. In a 1000 x 600 window an 80 x 80
// button at scale 0.5 gets (960, 560). A centred anchor then leaves a gap of 20 to each edge, a
// top-right anchor one of 40.
PointF UIStrategy::crossPromotionClosePosition(const SizeF& own) const {
    return PointF(windowSize_.width - own.width * scale_, windowSize_.height - own.height * scale_);
}

SceneNode* UIStrategy::createSingleAppCrossPromotionSceneBackground(const UINodeConfig& config) {
    return fullWidthBackground(config.picturePath);
}

SceneNode* UIStrategy::createSingleAppCrossPromotionSceneCloseButton(const UINodeConfig& config) {
    Button* button = scaledButton(config.picturePath, kMiddle);
    // The content size is the unscaled one; whether the scale is applied to it is up to the
    // virtual position method.
    if (button) button->setPosition(crossPromotionClosePosition(button->getContentSize()));
    return button;
}

SceneNode* UIStrategy::createSingleAppCrossPromotionSceneCtaButton(const UINodeConfig& config) {
    Button* button = scaledButton(config.picturePath, ctaAnchor(config));
    // The configured position is used as it is, in window coordinates and without the scale.
    if (button) button->setPosition(ctaPosition(config));
    return button;
}

SceneNode* UIStrategy::createTalkToDeveloperHomeScreenButton() {
    Button* button = scaledButton(kOfferIcon, kMiddleBottom);
    if (button == nullptr) return nullptr;
    button->setPosition(PointF(windowSize_.width / 2.0f, windowSize_.height * homeButtonHeight()));
    std::vector<ActionStep*> wobble;
    // The turns are relative and add up to 0: the button swings between +5 and -5 degrees and ends
    // upright. Changed values must keep that sum, or the button stays tilted.
    for (float degrees : {5.0f, -10.0f, 10.0f, -10.0f, 10.0f, -10.0f, 10.0f, -5.0f}) {
        wobble.push_back(RotateByStep::create(0.125f, degrees));
    }
    // After 2.5 s the wobble (8 x 0.125 s) and the pulse (2 x 0.5 s) run side by side for one
    // second, once. The factors 1.1 and 0.9090909 multiply to about 1, so the button returns to
    // its starting scale.
    button->runAction(SequenceStep::create(
        {DelayStep::create(2.5f),
         ParallelStep::create({SequenceStep::create(wobble),
                               SequenceStep::create({ScaleByStep::create(0.5f, 1.1f),
                                                     ScaleByStep::create(0.5f, 0.9090909f)})})}));
    return button;
}

SceneNode* UIStrategy::createTalkToDeveloperOfferSceneBackground() { return fullWidthBackground(kOfferBackground); }

// Shared by both offer scenes. Naming the base class in the position call bypasses virtual
// dispatch, so the tablet override, which ignores the scale, has no effect here.
SceneNode* UIStrategy::closeButton() {
    Button* button = scaledButton(kCloseButton, kTopRight);
    if (button == nullptr) return nullptr;
    // The offer scenes keep the scaled corner on every device class.
    button->setPosition(UIStrategy::crossPromotionClosePosition(button->getContentSize()));
    return button;
}

SceneNode* UIStrategy::createTalkToDeveloperOfferSceneCloseButton() { return closeButton(); }

SceneNode* UIStrategy::createTalkToDeveloperOfferSceneForeground() {
    Sprite* sprite = Sprite::create(getLocaleFileName(kOfferForeground));
    if (sprite == nullptr) return nullptr;
    sprite->setScale(scale_);
    sprite->setAnchorPoint(kMiddleTop);
    // With the top-middle anchor the picture hangs down from the window's upper edge, whatever its
    // height.
    sprite->setPosition(PointF(windowSize_.width / 2.0f, windowSize_.height));
    return sprite;
}

SceneNode* UIStrategy::createTalkToDeveloperOfferSceneOfferLinkButton() {
    Button* button = scaledButton(kOfferLinkButton, kMiddleBottom);
    // The height is a fraction of the window, applied to the button's lower edge: 0.1 of an
    // 800-high window puts it at 80.
    if (button) button->setPosition(PointF(windowSize_.width / 2.0f, windowSize_.height * offerLinkHeight()));
    return button;
}

SceneNode* UIStrategy::createTalkToDeveloperOfferScene2Background() { return fullWidthBackground(kOffer2Background); }

SceneNode* UIStrategy::createTalkToDeveloperOfferScene2CloseButton() {
    SceneNode* button = closeButton();
    // Only the tint differs from the first scene's button, so a change in closeButton shows in
    // both scenes.
    if (button) button->setColor(ColorRgb::BLACK);
    return button;
}

SceneNode* UIStrategy::createTalkToDeveloperOfferScene2OfferLinkButton() {
    Button* button = scaledButton(kOffer2LinkButton, kMiddleBottom);
    if (button) button->setPosition(PointF(windowSize_.width / 2.0f, windowSize_.height * offer2LinkHeight()));
    return button;
}
