/*
 * Adds a pushed image and an overlay to the icon and text that the base class sets up. The three
 * init variants differ in how they name the images and style the text, and then share one helper
 * that adds both sprites as tagged children. Later calls look the sprites up by tag and tolerate
 * their absence. Moves and rescales run the base class first and then bring the two sprites back
 * in line with the icon, while touches swap the icon and the pushed image.
 */
#include "ui/widgets/PushButton.h"

#include "app/CLSLOG.h"
#include "engine/BoxedString.h"
#include "engine/Sprite.h"

PushButton* PushButton::create() { return makeAutoreleased<PushButton>(); }

PushButton::~PushButton() = default;

PushButton* PushButton::init4(BoxedString* text, BoxedString* font, int fontSize, const PointF& position, int tag,
                              TessavonColor* innerColor, TessavonColor* strokeColor, float strokeWeight,
                              const std::string& iconName, const std::string& overlayName,
                              const std::string& format) {
    // The icon name is a stem: "play" gives "play_off" for the resting icon here and "play_on" for
    // the pushed image below.
    IconWithText::init4(text, font, static_cast<float>(fontSize), position, tag, innerColor, strokeColor,
                        strokeWeight, BoxedString::create(iconName + "_off"), BoxedString::create(format));
    addOverlayAndPushedBackground(iconName + "_on", overlayName, format);
    return this;
}

PushButton* PushButton::init5(BoxedString* text, BoxedString* font, int fontSize, const PointF& position, int tag,
                              TessavonColor* color, const std::string& iconName, const std::string& overlayName,
                              const std::string& format, const PointF& labelOffset) {
    IconWithText::init1(text, font, static_cast<float>(fontSize), position, tag, color,
                        BoxedString::create(iconName + "_off"), BoxedString::create(format), labelOffset);
    addOverlayAndPushedBackground(iconName + "_on", overlayName, format);
    return this;
}

PushButton* PushButton::init6(BoxedString* text, BoxedString* font, int fontSize, const PointF& position, int tag,
                              TessavonColor* color, const std::string& iconName, const std::string& pushedName,
                              const std::string& overlayName, const std::string& format, const PointF& labelOffset) {
    // No suffix is added here, so the caller passes the complete names of both images, apart from
    // what the format adds.
    IconWithText::init1(text, font, static_cast<float>(fontSize), position, tag, color, BoxedString::create(iconName),
                        BoxedString::create(format), labelOffset);
    addOverlayAndPushedBackground(pushedName, overlayName, format);
    return this;
}

void PushButton::addOverlayAndPushedBackground(const std::string& pushedName, const std::string& overlayName,
                                               const std::string& format) {
    // This replaces any factor set earlier and must come before scaleOverlay, since the field
    // starts at 0 and would shrink the overlay to nothing. A factor set later takes effect at the
    // next updateIconScaleAndLabelScale.
    overlayScalingFactor_ = 0.6f;
    Sprite* icon = getIconSprite();
    if (Sprite* pushed = Sprite::create(formatPath(format, pushedName))) {
        if (icon) {
            // The pushed image copies the icon's scale and place, so that the swap during a touch
            // does not make the button jump.
            pushed->setScale(icon->getScaleX(), icon->getScaleY());
            pushed->setPosition(icon->getPosition());
        }
        pushed->setVisible(false);
        addChild(pushed, icon ? icon->getLocalZOrder() : 0, kPushedBackgroundTag);
    } else {
        CLSLOG("PushButton: no pushed image %s", formatPath(format, pushedName).c_str());
    }
    if (Sprite* overlay = Sprite::create(formatPath(format, overlayName))) {
        // The overlay has to be a child before scaleOverlay runs, because that method finds it by
        // tag.
        addChild(overlay, 9999, kOverlayTag);
        scaleOverlay();
        overlay->setPosition(icon ? icon->getPosition() : getIconPosition());
    } else {
        CLSLOG("PushButton: no overlay image %s", formatPath(format, overlayName).c_str());
    }
}

void PushButton::scaleOverlay() {
    SceneNode* overlay = getOverlay();
    Sprite* icon = getIconSprite();
    // The height test also keeps the division below from dividing by zero.
    if (overlay == nullptr || icon == nullptr || overlay->getContentSize().height <= 0.0f) return;
    // One factor for both axes keeps the overlay's proportions. An icon 100 high at scale 0.5
    // shows 50 high, so an overlay 60 high gets 0.6 * 100 * 0.5 / 60 = 0.5 and shows 30 high.
    overlay->setScale(overlayScalingFactor_ * icon->getContentSize().height * icon->getScaleY() /
                      overlay->getContentSize().height);
}

void PushButton::setPositionOfOverlayAndPushedBackground() {
    // Only the overlay is moved by the offset; the pushed image must cover the icon's place
    // exactly. setOverlayOffset just stores its value, which shows once this method runs again.
    if (SceneNode* overlay = getOverlay()) overlay->setPosition(getIconPosition() + overlayOffset_);
    if (SceneNode* pushed = getPushedBackground()) pushed->setPosition(getIconPosition());
}

void PushButton::setPosition(const PointF& position) {
    IconWithText::setPosition(position);
    setPositionOfOverlayAndPushedBackground();
}

void PushButton::updateIconPositionAndLabelPosition(const PointF& iconPosition, const PointF& labelPosition) {
    IconWithText::updateIconPositionAndLabelPosition(iconPosition, labelPosition);
    setPositionOfOverlayAndPushedBackground();
}

void PushButton::updateIconScaleAndLabelScale(float iconScale, float labelScale) {
    IconWithText::updateIconScaleAndLabelScale(iconScale, labelScale);
    // This comes after the base call because it reads the icon's scale, which that call is there
    // to change.
    scaleOverlay();
    if (SceneNode* pushed = getPushedBackground()) pushed->setScale(iconScale);
}

bool PushButton::touchBeganWithEvent(Touch* touch, InputEvent* event) {
    const bool claimed = IconWithText::touchBeganWithEvent(touch, event);
    // The look changes only when the base class claims the touch; an unclaimed one leaves the icon
    // showing.
    if (claimed) {
        if (SceneNode* pushed = getPushedBackground()) pushed->setVisible(true);
        if (Sprite* icon = getIconSprite()) icon->setVisible(false);
    }
    return claimed;
}

void PushButton::touchEndedWithEvent(Touch* touch, InputEvent* event) {
    // The resting look is restored before the base class handles the end of the touch, so nothing
    // in this object is used after that call returns.
    if (SceneNode* pushed = getPushedBackground()) pushed->setVisible(false);
    if (Sprite* icon = getIconSprite()) icon->setVisible(true);
    IconWithText::touchEndedWithEvent(touch, event);
}
