#pragma once
#include <functional>
#include <string>

#include "engine/SceneNode.h"

class InputEvent;
class NineSliceSprite;
class TextLabel;
class Touch;
class TouchListener;

// An image button with up to three looks (normal, pressed, disabled) from
// image files or sprite frames, an optional title, and click and touch
// callbacks. It claims a touch only while touch-enabled and enabled, when it
// and all its ancestors are visible and the touch is inside it; a click is a
// claimed touch that ends inside. Its content size is the normal image's,
// or with nine-slice scaling on, the size it is given. Anchor (0.5, 0.5).
class Button : public SceneNode {
public:
    enum class TextureType { LOCAL_FILE, SPRITE_FRAME };
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    using ClickCallback = std::function<void(RefCounted* sender)>;
    using TouchCallback = std::function<void(RefCounted* sender, TouchEventType type)>;

    // An empty normal name makes a button without images. A normal image that
    // cannot be found answers null (one log line); a missing pressed or
    // disabled image is left out (one log line each).
    static Button* create(const std::string& normal = "", const std::string& pressed = "",
                          const std::string& disabled = "", TextureType type = TextureType::LOCAL_FILE);

    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled, TextureType type);

    // Replacing an image; an empty name removes it. False when it cannot be found.
    bool loadTextureNormal(const std::string& name, TextureType type = TextureType::LOCAL_FILE);
    bool loadTexturePressed(const std::string& name, TextureType type = TextureType::LOCAL_FILE);
    bool loadTextureDisabled(const std::string& name, TextureType type = TextureType::LOCAL_FILE);
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureType type = TextureType::LOCAL_FILE);
    // The image nodes (null when the look has no image).
    NineSliceSprite* getNormalSprite() const { return normal_; }
    NineSliceSprite* getPressedSprite() const { return pressed_; }
    NineSliceSprite* getDisabledSprite() const { return disabled_; }
    // The image node shown now (null when none).
    NineSliceSprite* getShownSprite() const;

    // ---- title (the label is made on first use and centred on the button)
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const ColorRgb& color);
    ColorRgb getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& fontFile);
    std::string getTitleFontName() const;
    TextLabel* getTitleLabel() const { return title_; }

    // ---- callbacks (setting one replaces the previous)
    void onClick(ClickCallback callback) { clickCallback_ = std::move(callback); }
    void onTouch(TouchCallback callback) { touchCallback_ = std::move(callback); }

    // ---- state
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // Disabled: the disabled look (the normal one without a disabled image), no touches.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The pressed look without a touch.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;

    // While pressed, the shown image is scaled by 1 + zoom scale when the
    // button has no pressed image or the pressed action is on (default 0.1).
    void setZoomScale(float scale);
    float getZoomScale() const { return zoomScale_; }
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    // Kept as the button's size for nine-slice scaling; without it the
    // content size stays the normal image's.
    void setContentSize(const SizeF& size) override;

    // True when the world point is inside the button (edges included).
    bool hitTest(const PointF& worldPoint) const;

    std::string describe() const override;

    Button() = default;
    ~Button() override;

private:
    enum class Look { NORMAL, PRESSED, DISABLED };

    bool loadLook(NineSliceSprite*& slot, const std::string& name, TextureType type, bool required);
    void ensureTitle();
    void updateLayout();
    void updateLook();
    bool claims(Touch* touch) const;
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();
    void fireTouch(TouchEventType type);

    NineSliceSprite* normal_ = nullptr;    // children
    NineSliceSprite* pressed_ = nullptr;
    NineSliceSprite* disabled_ = nullptr;
    std::string normalName_;
    TextLabel* title_ = nullptr;  // child
    TouchListener* listener_ = nullptr;  // retained
    ClickCallback clickCallback_;
    TouchCallback touchCallback_;
    SizeF customSize_;
    bool hasCustomSize_ = false;
    bool scale9_ = false;
    bool touchEnabled_ = true;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool pressedByTouch_ = false;
    bool pressedActionEnabled_ = false;
    float zoomScale_ = 0.1f;
};
