#pragma once
#include <string>

#include "ui/widgets/IconWithText.h"

// An IconWithText that looks pressed while a finger is on it: its icon is
// the "off" image, a "pushed" image (tag 91894) replaces it during the touch,
// and an overlay picture (tag 9189, z 9999) sits on top at 0.6 of the icon's
// shown height, moved by the overlay offset. Image names are the format
// filled with one name, e.g. "Assets/image/tessavon/new_design/%s.png".
class PushButton : public IconWithText {
public:
    static constexpr int kPushedBackgroundTag = 91894;
    static constexpr int kOverlayTag = 9189;

    static PushButton* create();
    ~PushButton() override;

    using IconWithText::setPosition;
    void setPosition(const PointF& position) override;
    void updateIconScaleAndLabelScale(float iconScale, float labelScale) override;
    void updateIconPositionAndLabelPosition(const PointF& iconPosition, const PointF& labelPosition) override;
    bool touchBeganWithEvent(Touch* touch, InputEvent* event) override;
    void touchEndedWithEvent(Touch* touch, InputEvent* event) override;

    virtual PointF getOverlayOffset() const { return overlayOffset_; }
    virtual void setOverlayOffset(const PointF& offset) { overlayOffset_ = offset; }
    virtual float getOverlayScalingFactor() const { return overlayScalingFactor_; }
    virtual void setOverlayScalingFactor(float factor) { overlayScalingFactor_ = factor; }

    // Icon name + "_off" outlined, pushed image icon name + "_on".
    virtual PushButton* init4(BoxedString* text, BoxedString* font, int fontSize, const PointF& position, int tag,
                              TessavonColor* innerColor, TessavonColor* strokeColor, float strokeWeight,
                              const std::string& iconName, const std::string& overlayName,
                              const std::string& format);
    // Icon name + "_off" in plain text, pushed image icon name + "_on".
    PushButton* init5(BoxedString* text, BoxedString* font, int fontSize, const PointF& position, int tag,
                      TessavonColor* color, const std::string& iconName, const std::string& overlayName,
                      const std::string& format, const PointF& labelOffset);
    // The icon name unchanged and a pushed image of its own.
    PushButton* init6(BoxedString* text, BoxedString* font, int fontSize, const PointF& position, int tag,
                      TessavonColor* color, const std::string& iconName, const std::string& pushedName,
                      const std::string& overlayName, const std::string& format, const PointF& labelOffset);

    void addOverlayAndPushedBackground(const std::string& pushedName, const std::string& overlayName,
                                       const std::string& format);
    // The overlay picture (child 9189), or null.
    SceneNode* getOverlay() const { return getChildByTag(kOverlayTag); }
    SceneNode* getPushedBackground() const { return getChildByTag(kPushedBackgroundTag); }
    void setPositionOfOverlayAndPushedBackground();

    PushButton() = default;

private:
    void scaleOverlay();

    PointF overlayOffset_;
    float overlayScalingFactor_ = 0.0f;
};
