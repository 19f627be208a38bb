#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/SceneNode.h"

class ActionStep;
class BoxedString;
class Equation;
class NodeInterface;
class SkeletonCharacter;
class Sprite;
class TessavonColor;
class TextLabel;
class Touch;
class TouchListener;
class InputEvent;

// An icon with a text label over it that calls a target when touched: the
// standard buttons, the flash box, the push button and the board's candies.
//
// The widget node itself stays at (0, 0) of its parent and has no area: the
// icon (z 0) and the label (z 1) are its children and carry the place, so
// `getPosition` / `setPosition` are the icon's, and hit tests use the icon.
// Made with `create` (the node's own initialisation), then set up once by
// one of the `init1`..`init5` initialisers, which answer the widget. An icon
// whose image or frame cannot be found is left out (one log line): the
// widget then shows its label only and takes no touch.
//
// Touches: with a toggle selector the target hears 1 when a touch starts on
// the icon and 0 when it ends, wherever it ends; with a touch selector it is
// called when a touch that began on the icon also ends there. A disabled or
// fully transparent widget takes no touch. Every object property retains
// its value. Leaving the scene graph drops the listener, the touch target
// and the argument; they must be set again on a new entry.
class IconWithText : public SceneNode {
public:
    static IconWithText* create();
    ~IconWithText() override;

    // ---- node overrides
    using SceneNode::setPosition;
    void setPosition(const PointF& position) override;
    const PointF& getPosition() const override { return iconPosition_; }
    virtual void removeFromParentAndCleanup(bool cleanup);
    void onExit() override;
    // Out of the scene graph, lets go of the touch target and the argument
    // too, as the exit does: either may be an ancestor (or the widget itself)
    // that would otherwise never be freed.
    void cleanup() override;

    // ---- properties
    virtual bool getLocalEnabled() const { return localEnabled_; }
    virtual void setLocalEnabled(bool enabled) { localEnabled_ = enabled; }
    virtual float getFontSize() const { return fontSize_; }
    virtual void setFontSize(float size) { fontSize_ = size; }
    virtual PointF getIconPosition() const { return iconPosition_; }
    virtual void setIconPosition(const PointF& position) { iconPosition_ = position; }
    virtual float getOriginalIconScale() const { return originalIconScale_; }
    virtual void setOriginalIconScale(float scale) { originalIconScale_ = scale; }
    virtual float getOriginalLabelScale() const { return originalLabelScale_; }
    virtual void setOriginalLabelScale(float scale) { originalLabelScale_ = scale; }
    virtual float getOriginalOverlayImageScale() const { return originalOverlayScale_; }
    virtual void setOriginalOverlayImageScale(float scale) { originalOverlayScale_ = scale; }
    virtual SelectorObject getTouchToggleSelector() const { return touchToggleSelector_; }
    virtual void setTouchToggleSelector(SelectorObject selector) { touchToggleSelector_ = selector; }
    virtual SelectorVoid getTouchSelector() const { return touchSelector_; }
    virtual void setTouchSelector(SelectorVoid selector) { touchSelector_ = selector; }
    virtual bool getTouchIsMoving() const { return touchIsMoving_; }
    virtual void setTouchIsMoving(bool moving) { touchIsMoving_ = moving; }
    virtual float getStrokeWeight() const { return strokeWeight_; }
    virtual void setStrokeWeight(float weight) { strokeWeight_ = weight; }
    virtual BoxedString* getString() const { return string_; }
    virtual void setString(BoxedString* text);
    virtual BoxedString* getFont() const { return font_; }
    virtual void setFont(BoxedString* font);
    virtual TextLabel* getLabel() const { return label_; }
    virtual void setLabel(TextLabel* label);
    virtual TessavonColor* getColorInner() const { return colorInner_; }
    virtual void setColorInner(TessavonColor* color);
    // Null when the icon image could not be found.
    virtual Sprite* getIconSprite() const { return iconSprite_; }
    virtual void setIconSprite(Sprite* sprite);
    virtual Sprite* getDisabledIconSprite() const { return disabledIconSprite_; }
    virtual void setDisabledIconSprite(Sprite* sprite);
    virtual BoxedString* getIcon() const { return icon_; }
    virtual void setIcon(BoxedString* icon);
    virtual BoxedString* getIconPath() const { return iconPath_; }
    virtual void setIconPath(BoxedString* path);
    virtual SkeletonCharacter* getOverlayImage() const { return overlayImage_; }
    virtual void setOverlayImage(SkeletonCharacter* character);
    virtual RefCounted* getTouchSelectorTarget() const { return touchSelectorTarget_; }
    virtual void setTouchSelectorTarget(RefCounted* target);
    virtual RefCounted* getArgument() const { return argument_; }
    virtual void setArgument(RefCounted* argument);
    virtual TessavonColor* getStrokeColor() const { return strokeColor_; }
    virtual void setStrokeColor(TessavonColor* color);

    // ---- initialisers
    // The path format turns the icon name into a frame name or, when the
    // result holds a "/", a file path ("%s.png" with "back" gives "back.png").
    virtual IconWithText* init3(const std::string& text, const std::string& font, float fontSize,
                                const PointF& position, int tag, TessavonColor* color, const std::string& icon,
                                const std::string& iconPath);
    // Plain text in the one colour (stroke colour = colour, weight 0.1).
    virtual IconWithText* init2(BoxedString* text, BoxedString* font, float fontSize, const PointF& position,
                                int tag, TessavonColor* color, BoxedString* icon, BoxedString* iconPath);
    virtual IconWithText* init1(BoxedString* text, BoxedString* font, float fontSize, const PointF& position,
                                int tag, TessavonColor* color, BoxedString* icon, BoxedString* iconPath,
                                const PointF& labelOffset);
    // The full form; two different colours draw outlined text.
    virtual IconWithText* init4(BoxedString* text, BoxedString* font, float fontSize, const PointF& position,
                                int tag, TessavonColor* innerColor, TessavonColor* strokeColor, float strokeWeight,
                                BoxedString* icon, BoxedString* iconPath);
    // An icon without text: header font, size 0, tag 100, black.
    virtual IconWithText* init5(const std::string& icon, const std::string& iconPath);

    // ---- scaling, placing, showing
    // Divide / multiply the icon, label, overlay and disabled icon scales and
    // the current label offset; a factor of 0 is ignored.
    virtual void scaleDownBy(float factor);
    virtual void scaleUpBy(float factor);
    virtual void updateAndTagAndIsVisible(BoxedString* text, int tag, bool visible);
    virtual void updateWithEquationAndTagAndIsVisible(Equation* equation, int tag, bool visible);
    virtual void onVisibilityChanged(bool /*visible*/) {}
    virtual void addToParentZ(NodeInterface* parent, int z);
    virtual void addToParentZ(SceneNode* parent, int z);
    // Also the reference scales that `resetScale` restores.
    virtual void updateIconScaleAndLabelScale(float iconScale, float labelScale);
    // The icon's bounding box in the widget's space.
    virtual RectF rectangle();
    virtual void updateIconPositionAndLabelPosition(const PointF& iconPosition, const PointF& labelPosition);
    virtual void inflateDeflateFor(float duration);
    virtual void addOverlayCharacter(SkeletonCharacter* character);
    virtual void scaleDownToOriginalScale();
    // Opacity as a fraction of full.
    virtual void fadeToDuration(float opacity, float duration);
    virtual void runActionOnChildren(ActionStep* action);
    virtual void updateIconOpacityAndLabelOpacity(float iconOpacity, float labelOpacity);
    // The reference offset too; the label moves to icon position + offset.
    virtual void setLabelOffset(const PointF& offset);
    virtual void removeOverlayImage();
    virtual bool doesTouchIcon(Touch* touch);
    // A world point on the icon (edges included).
    virtual bool doesTouchIconAt(const PointF& worldPoint);
    virtual void resetScale();
    virtual void updateLabelDimentions(const SizeF& size);

    // ---- touches
    // True for what a toggle selector hears as a touch begins on the icon.
    static bool isTouchStarted(RefCounted* pressed);
    virtual bool touchBeganWithEvent(Touch* touch, InputEvent* event);
    virtual void touchEndedWithEvent(Touch* touch, InputEvent* event);
    virtual void touchMovedWithEvent(Touch* touch, InputEvent* event);
    virtual bool isEnabled() const { return enabled_; }
    virtual bool getUserInteractionEnabled() const { return userInteractionEnabled_; }

    // ---- icon builders (subclasses make their own kind of sprite)
    virtual Sprite* buildIconSpriteWithSpriteFrameName(BoxedString* name);
    virtual Sprite* buildIconSpriteWithSpriteFilePath(BoxedString* path);

    // Disabled shows the "-disabled" image when there is one and takes no touch.
    void setEnabled(bool enabled);
    void initializeDisabledIconSprite();
    // The icon sprite's own position.
    PointF position() const;
    void setLabelPosition();
    bool initializeControls();
    bool initializeLabel();
    bool initializeIcon();
    void setUserInteractionEnabled(bool enabled);
    bool hitTestWithWorldPos(const PointF&) const { return false; }
    void removeListenerIfAlreadyRegistered();
    void onRunActionOnChildren(ActionStep*) {}
    void removeOverlayCharacter();

    // The current label offset.
    const PointF& getLabelOffset() const { return labelOffset_; }

    IconWithText() = default;

protected:
    // The format with the first "%s" replaced by the name.
    static std::string formatPath(const std::string& format, const std::string& name);

private:
    bool isTransparent() const;
    void moveLabelToOffset();

    PointF referenceLabelOffset_;
    PointF labelOffset_;
    bool enabled_ = false;
    TouchListener* touchListener_ = nullptr;  // retained
    bool localEnabled_ = false;
    float fontSize_ = 0.0f;
    PointF iconPosition_;
    float originalIconScale_ = 0.0f;
    float originalLabelScale_ = 0.0f;
    float originalOverlayScale_ = 0.0f;
    SelectorObject touchToggleSelector_ = nullptr;
    SelectorVoid touchSelector_ = nullptr;
    bool touchIsMoving_ = false;
    float strokeWeight_ = 0.0f;
    BoxedString* string_ = nullptr;
    BoxedString* font_ = nullptr;
    TextLabel* label_ = nullptr;
    TessavonColor* colorInner_ = nullptr;
    Sprite* iconSprite_ = nullptr;
    Sprite* disabledIconSprite_ = nullptr;
    BoxedString* icon_ = nullptr;
    BoxedString* iconPath_ = nullptr;
    SkeletonCharacter* overlayImage_ = nullptr;
    RefCounted* touchSelectorTarget_ = nullptr;
    RefCounted* argument_ = nullptr;
    TessavonColor* strokeColor_ = nullptr;
    bool userInteractionEnabled_ = false;
    bool disabledIconPrepared_ = false;
};
