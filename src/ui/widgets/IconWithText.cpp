/*
 * Builds a label and an icon sprite from stored text, font, colours and a path format, then keeps
 * their place, scale, opacity and touches together. Each initialiser ends in `init4`, which stores
 * the properties first, because the label and icon builders read them, and registers the touch
 * listener last. Later calls change the two children directly, while the icon position, label
 * offset and original scales are remembered so that the layout can be restored. The touch handlers
 * test the icon's rectangle and call the target through one of two selectors. Leaving the scene
 * undoes the listener and the target.
 */
#include "ui/widgets/IconWithText.h"

#include <cmath>

#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/TessavonColor.h"
#include "app/TessavonUtil.h"
#include "board/NodeInterface.h"
#include "characters/SkeletonCharacter.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/EventDispatcher.h"
#include "engine/FileAccess.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextLabel.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "math/Equation.h"
#include "ui/FontUtil.h"
#include "ui/OwnTouchListener.h"
#include "ui/actions/TessavonFadeTo.h"

namespace {

const char* const kDefaultFont = "PixelSplitter-Bold.ttf";

EventDispatcher* dispatcher() { return SceneDirector::getInstance()->getEventDispatcher(); }

// Null text reads as an empty string, so the builders below need no null checks of their own.
std::string textOf(BoxedString* text) { return text ? text->text() : std::string(); }

}  // namespace

IconWithText* IconWithText::create() { return makeAutoreleased<IconWithText>(); }

IconWithText::~IconWithText() {
    // The listener goes first, since its callbacks hold a plain pointer to this widget. The loop
    // then gives back the reference each property setter took.
    removeListenerIfAlreadyRegistered();
    for (RefCounted* field : std::initializer_list<RefCounted*>{
             string_, font_, label_, colorInner_, iconSprite_, disabledIconSprite_, icon_, iconPath_, overlayImage_,
             strokeColor_, touchSelectorTarget_, argument_}) {
        if (field) field->release();
    }
}

// ---- properties

void IconWithText::setString(BoxedString* text) { assignRetained(string_, text); }
void IconWithText::setFont(BoxedString* font) { assignRetained(font_, font); }
void IconWithText::setLabel(TextLabel* label) { assignRetained(label_, label); }
void IconWithText::setColorInner(TessavonColor* color) { assignRetained(colorInner_, color); }
void IconWithText::setIconSprite(Sprite* sprite) { assignRetained(iconSprite_, sprite); }
void IconWithText::setDisabledIconSprite(Sprite* sprite) { assignRetained(disabledIconSprite_, sprite); }
void IconWithText::setIcon(BoxedString* icon) { assignRetained(icon_, icon); }
void IconWithText::setIconPath(BoxedString* path) { assignRetained(iconPath_, path); }
void IconWithText::setOverlayImage(SkeletonCharacter* character) { assignRetained(overlayImage_, character); }
void IconWithText::setTouchSelectorTarget(RefCounted* target) { assignRetained(touchSelectorTarget_, target); }
void IconWithText::setArgument(RefCounted* argument) { assignRetained(argument_, argument); }
void IconWithText::setStrokeColor(TessavonColor* color) { assignRetained(strokeColor_, color); }

// ---- initialisers

IconWithText* IconWithText::init4(BoxedString* text, BoxedString* font, float fontSize, const PointF& position,
                                  int tag, TessavonColor* innerColor, TessavonColor* strokeColor, float strokeWeight,
                                  BoxedString* icon, BoxedString* iconPath) {
    // The properties must be set before `initializeControls`, which reads text, font, tag, colours
    // and position from the fields. Both offsets are zeroed afterwards, so a label offset has to
    // be set after this call, as `init1` does.
    if (!SceneNode::init()) return this;
    // A listener from an earlier initialisation is dropped, not leaked.
    removeListenerIfAlreadyRegistered();
    setString(text);
    setFont(font);
    setFontSize(fontSize);
    setIconPosition(position);
    setTag(tag);
    if (innerColor) setColor(innerColor->getColor());
    setIcon(icon);
    setIconPath(iconPath);
    setStrokeWeight(strokeWeight);
    setStrokeColor(strokeColor);
    initializeControls();
    if (iconSprite_) {
        setContentSize(iconSprite_->getContentSize());
        addChild(iconSprite_, 0);
    }
    if (label_) addChild(label_, 1);
    referenceLabelOffset_ = PointF();
    labelOffset_ = PointF();
    setUserInteractionEnabled(true);
    setContentSize(SizeF());
    if (disabledIconSprite_) disabledIconSprite_->setVisible(false);
    if (iconSprite_) iconSprite_->setVisible(true);
    enabled_ = true;
    return this;
}

IconWithText* IconWithText::init2(BoxedString* text, BoxedString* font, float fontSize, const PointF& position,
                                  int tag, TessavonColor* color, BoxedString* icon, BoxedString* iconPath) {
    // With a colour given, the inner and stroke colours are equal, so `initializeLabel` takes its
    // plain branch and the weight of 0.1 draws nothing.
    return init4(text, font, fontSize, position, tag, color, color, 0.1f, icon, iconPath);
}

IconWithText* IconWithText::init1(BoxedString* text, BoxedString* font, float fontSize, const PointF& position,
                                  int tag, TessavonColor* color, BoxedString* icon, BoxedString* iconPath,
                                  const PointF& labelOffset) {
    init2(text, font, fontSize, position, tag, color, icon, iconPath);
    setLabelOffset(labelOffset);
    return this;
}

IconWithText* IconWithText::init3(const std::string& text, const std::string& font, float fontSize,
                                  const PointF& position, int tag, TessavonColor* color, const std::string& icon,
                                  const std::string& iconPath) {
    return init4(BoxedString::create(text), BoxedString::create(font), fontSize, position, tag, color, color, 0.1f,
                 BoxedString::create(icon), BoxedString::create(iconPath));
}

IconWithText* IconWithText::init5(const std::string& icon, const std::string& iconPath) {
    return init4(BoxedString::create(""), FontUtil::headerFont(), 0.0f, PointF(), 100, TessavonColor::blackColor(),
                 TessavonColor::blackColor(), 0.1f, BoxedString::create(icon), BoxedString::create(iconPath));
}

// Both builders run even when the first fails, so a missing label does not cost the icon. The
// label comes first because the icon takes its position from it.
bool IconWithText::initializeControls() {
    const bool label = initializeLabel();
    const bool icon = initializeIcon();
    return label && icon;
}

bool IconWithText::initializeLabel() {
    const std::string text = textOf(string_);
    // A null font and an empty font name both fall back to the default font.
    const std::string font = font_ != nullptr && !font_->text().empty() ? font_->text() : kDefaultFont;
    TextLabel* label = TextLabel::create(text, font, fontSize_, SizeF(), TextLabel::HAlign::LEFT,
                                         TextLabel::VAlign::TOP);
    if (label == nullptr) return false;
    setLabel(label);
    label->setPosition(iconPosition_);
    label->setTag(getTag());
    label->setVisible(true);
    const ColorRgb stroke = strokeColor_ ? strokeColor_->getColor() : ColorRgb::BLACK;
    // Equal colours mean plain text in that colour, different ones an outline. A null stroke
    // colour counts as black, and the weight is cut to a whole number, so 2.7 becomes 2.
    if (getColor() == stroke) {
        label->setColor(getColor());
    } else {
        label->enableOutline(strokeColor_ ? strokeColor_->getColor4B() : ColorRgba::BLACK,
                             static_cast<int>(strokeWeight_));
    }
    return true;
}

bool IconWithText::initializeIcon() {
    // The format alone decides the source: "icons/%s.png" with "back" gives "icons/back.png",
    // which holds a "/" and is loaded as a file, while "%s.png" gives the frame name "back.png".
    const std::string path = formatPath(textOf(iconPath_), textOf(icon_));
    Sprite* sprite = path.find('/') != std::string::npos ? buildIconSpriteWithSpriteFilePath(BoxedString::create(path))
                                                         : buildIconSpriteWithSpriteFrameName(BoxedString::create(path));
    setDisabledIconSprite(nullptr);
    if (sprite == nullptr) {
        CLSLOG("IconWithText: no icon image %s", path.c_str());
        // Clearing the field keeps a sprite from an earlier initialisation from being taken for
        // this icon.
        setIconSprite(nullptr);
        return false;
    }
    setIconSprite(sprite);
    sprite->setPosition(label_ ? label_->getPosition() : iconPosition_);
    sprite->setTag(getTag());
    return true;
}

Sprite* IconWithText::buildIconSpriteWithSpriteFrameName(BoxedString* name) {
    return Sprite::createWithSpriteFrameName(textOf(name));
}

Sprite* IconWithText::buildIconSpriteWithSpriteFilePath(BoxedString* path) {
    return Sprite::create(getLocaleFileName(textOf(path)));
}

// A format without "%s" comes back unchanged, and the name is then ignored. Only the first "%s" is
// replaced.
std::string IconWithText::formatPath(const std::string& format, const std::string& name) {
    std::string result = format;
    const std::size_t at = result.find("%s");
    if (at != std::string::npos) result.replace(at, 2, name);
    return result;
}

// ---- placement

void IconWithText::setPosition(const PointF& position) {
    iconPosition_ = position;
    if (iconSprite_) iconSprite_->setPosition(position);
    if (label_) label_->setPosition(position + labelOffset_);
}

// Reads the sprite itself, which can differ from the stored position, for example after
// `setIconPosition`, which changes only the field.
PointF IconWithText::position() const { return iconSprite_ ? iconSprite_->getPosition() : iconPosition_; }

void IconWithText::moveLabelToOffset() {
    if (label_) label_->setPosition(iconPosition_ + labelOffset_);
}

// Sets the current offset, which scaling changes, and the reference offset, which
// `scaleDownToOriginalScale` goes back to.
void IconWithText::setLabelOffset(const PointF& offset) {
    labelOffset_ = offset;
    referenceLabelOffset_ = offset;
    moveLabelToOffset();
}

void IconWithText::setLabelPosition() { moveLabelToOffset(); }

// The label goes to an absolute place and the stored offset stays as it was, so the next call that
// applies the offset moves the label back to icon position plus offset.
void IconWithText::updateIconPositionAndLabelPosition(const PointF& iconPosition, const PointF& labelPosition) {
    if (iconSprite_) iconSprite_->setPosition(iconPosition);
    if (disabledIconSprite_) disabledIconSprite_->setPosition(iconPosition);
    if (label_) label_->setPosition(labelPosition);
    iconPosition_ = iconPosition;
}

void IconWithText::updateIconScaleAndLabelScale(float iconScale, float labelScale) {
    if (iconSprite_) iconSprite_->setScale(iconScale);
    if (disabledIconSprite_) disabledIconSprite_->setScale(iconScale);
    if (label_) label_->setScale(labelScale);
    originalIconScale_ = iconScale;
    originalLabelScale_ = labelScale;
}

void IconWithText::scaleDownBy(float factor) {
    if (factor == 0.0f) {
        CLSLOG("IconWithText: cannot scale down by 0");
        return;
    }
    // Dividing by 4 is the same as scaling up by 0.25, so both directions share one path. The
    // check above keeps 0 out of the division.
    scaleUpBy(1.0f / factor);
}

// Multiplies the scales the nodes have now, so calls add up: an icon at 0.5 scaled by 2 and again
// by 2 ends at 2. The label offset grows alike, (0, -10) becoming (0, -20) after the first call,
// to keep the label in proportion. The reference offset is left alone.
void IconWithText::scaleUpBy(float factor) {
    if (factor == 0.0f) {
        CLSLOG("IconWithText: cannot scale up by 0");
        return;
    }
    for (SceneNode* node : {static_cast<SceneNode*>(iconSprite_), static_cast<SceneNode*>(label_),
                            overlayImage_ ? overlayImage_->getRootNode() : nullptr,
                            static_cast<SceneNode*>(disabledIconSprite_)}) {
        if (node) node->setScale(node->getScaleX() * factor, node->getScaleY() * factor);
    }
    labelOffset_ = labelOffset_ * factor;
    moveLabelToOffset();
}

// Sets recorded values instead of dividing, so it works after any number of scalings. The original
// icon and label scales start at 0 and must be recorded first, by `updateIconScaleAndLabelScale`
// or their setters.
void IconWithText::scaleDownToOriginalScale() {
    if (iconSprite_) iconSprite_->setScale(originalIconScale_);
    if (disabledIconSprite_) disabledIconSprite_->setScale(originalIconScale_);
    if (label_) label_->setScale(originalLabelScale_);
    if (overlayImage_ && overlayImage_->getRootNode()) overlayImage_->getRootNode()->setScale(originalOverlayScale_);
    labelOffset_ = referenceLabelOffset_;
    moveLabelToOffset();
}

// Restores the scales of the icons and label only; the overlay and the label offset keep their
// current values.
void IconWithText::resetScale() {
    if (iconSprite_) iconSprite_->setScale(originalIconScale_);
    if (disabledIconSprite_) disabledIconSprite_->setScale(originalIconScale_);
    if (label_) label_->setScale(originalLabelScale_);
}

void IconWithText::updateIconOpacityAndLabelOpacity(float iconOpacity, float labelOpacity) {
    if (iconSprite_) iconSprite_->setOpacity(TessavonFadeTo::opacityOf(iconOpacity));
    if (label_) label_->setOpacity(TessavonFadeTo::opacityOf(labelOpacity));
}

void IconWithText::fadeToDuration(float opacity, float duration) {
    runActionOnChildren(TessavonFadeTo::create(duration, opacity));
}

void IconWithText::inflateDeflateFor(float duration) {
    runActionOnChildren(TessavonUtil::getSharedInstance()->buildInflateDeflateSequence(duration));
}

// The label and the icon each run their own clone, so they do not share one action's state. The
// overlay and the disabled icon take no part.
void IconWithText::runActionOnChildren(ActionStep* action) {
    if (action == nullptr) return;
    if (label_) label_->runAction(action->clone());
    if (iconSprite_) iconSprite_->runAction(action->clone());
}

RectF IconWithText::rectangle() { return iconSprite_ ? iconSprite_->getBoundingBox() : RectF(); }

// The label is created without fixed dimensions, aligned left and top; giving it a box also
// centres its text in that box.
void IconWithText::updateLabelDimentions(const SizeF& size) {
    if (label_ == nullptr) return;
    label_->setDimensions(size.width, size.height);
    label_->setAlignment(TextLabel::HAlign::CENTER, TextLabel::VAlign::CENTER);
}

// Stored text, tags and visibility change together, and the hook for subclasses runs last, when
// the label and icon are already up to date. Null text empties the label.
void IconWithText::updateAndTagAndIsVisible(BoxedString* text, int tag, bool visible) {
    setString(text);
    setTag(tag);
    if (label_) {
        label_->setString(textOf(text));
        label_->setTag(tag);
        label_->setVisible(visible);
    }
    if (iconSprite_) {
        iconSprite_->setTag(tag);
        iconSprite_->setVisible(visible);
    }
    onVisibilityChanged(visible);
}

void IconWithText::updateWithEquationAndTagAndIsVisible(Equation* equation, int tag, bool visible) {
    updateAndTagAndIsVisible(equation ? equation->description() : nullptr, tag, visible);
}

void IconWithText::addToParentZ(NodeInterface* parent, int z) {
    if (parent) parent->addChild(this, z);
}

void IconWithText::addToParentZ(SceneNode* parent, int z) {
    if (parent) parent->addChild(this, z);
}

void IconWithText::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so the widget keeps itself alive until the removal
    // is done.
    RefPtr<IconWithText> keep(this);
    if (label_ && label_->getParent() == this) removeChild(label_, cleanup);
    if (iconSprite_ && iconSprite_->getParent() == this) removeChild(iconSprite_, cleanup);
    removeFromParent(cleanup);
}

// ---- enabled state and the disabled image

void IconWithText::setEnabled(bool enabled) {
    if (enabled) {
        if (disabledIconSprite_) disabledIconSprite_->setVisible(false);
        if (iconSprite_) iconSprite_->setVisible(true);
    } else {
        // The disabled image is looked up on first need. Without one the normal icon stays
        // visible, and only the flag read by the touch handlers changes.
        initializeDisabledIconSprite();
        if (disabledIconSprite_) {
            disabledIconSprite_->setPosition(position());
            disabledIconSprite_->setVisible(true);
            if (iconSprite_) iconSprite_->setVisible(false);
        }
    }
    enabled_ = enabled;
}

void IconWithText::initializeDisabledIconSprite() {
    if (disabledIconPrepared_) return;
    // Set before the search, so a missing image is looked for only once.
    disabledIconPrepared_ = true;
    // The suffix joins the name before formatting: "%s.png" with "back" gives "back-disabled.png".
    // The name is tried as a sprite frame first, then as a file.
    const std::string name = formatPath(textOf(iconPath_), textOf(icon_) + "-disabled");
    Sprite* sprite = nullptr;
    if (SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr) {
        sprite = Sprite::createWithSpriteFrameName(name);
    } else if (FileAccess::getInstance()->isFileExist(name)) {
        sprite = Sprite::create(name);
    }
    if (sprite == nullptr) return;
    setDisabledIconSprite(sprite);
    sprite->setPosition(label_ ? label_->getPosition() : iconPosition_);
    sprite->setVisible(false);
    if (iconSprite_) sprite->setScale(iconSprite_->getScaleX(), iconSprite_->getScaleY());
    addChild(sprite, 0);
}

// ---- overlay character

void IconWithText::addOverlayCharacter(SkeletonCharacter* character) {
    setOverlayImage(character);
    if (character == nullptr) return;
    SceneNode* root = character->getRootNode();
    character->setPosition(position());
    if (root == nullptr) return;
    const float width = root->getBoundingBox().size.width;
    // The overlay is fitted to a fifteenth of the window's width: a root 200 wide at scale 1 in a
    // window 1500 wide gets 100 / 200 = 0.5. A width of 0 skips the division and keeps the scale.
    if (width > 0.0f) root->setScale(SceneDirector::getInstance()->getWinSize().width / 15.0f / width);
    originalOverlayScale_ = root->getScaleX();
    root->setTag(getTag());
    // A root that already has a parent is not added a second time.
    if (root->getParent() == nullptr) addChild(root, 2);
}

void IconWithText::removeOverlayImage() {
    if (overlayImage_ == nullptr) return;
    overlayImage_->onBeforeExit();
    setOverlayImage(nullptr);
}

// Unlike `removeOverlayImage`, this keeps the reference to the character.
void IconWithText::removeOverlayCharacter() {
    if (overlayImage_) overlayImage_->onBeforeExit();
}

// ---- touches

void IconWithText::setUserInteractionEnabled(bool enabled) {
    userInteractionEnabled_ = enabled;
    // The old listener is dropped in either case, so enabling twice still leaves one listener.
    removeListenerIfAlreadyRegistered();
    if (!enabled) return;
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, InputEvent* event) { return touchBeganWithEvent(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, InputEvent* event) { touchEndedWithEvent(touch, event); };
    dispatcher()->addListenerForNode(listener, this);
    assignRetained(touchListener_, listener);
}

void IconWithText::removeListenerIfAlreadyRegistered() { OwnTouchListener::drop(touchListener_); }

// A missing icon or label counts as opacity 0, so a widget with neither is transparent.
bool IconWithText::isTransparent() const {
    const int icon = iconSprite_ ? iconSprite_->getOpacity() : 0;
    const int label = label_ ? label_->getOpacity() : 0;
    return icon == 0 && label == 0;
}

bool IconWithText::doesTouchIcon(Touch* touch) {
    if (touch == nullptr) return false;
    return doesTouchIconAt(SceneDirector::getInstance()->convertToGL(touch->getLocationInView()));
}

bool IconWithText::doesTouchIconAt(const PointF& worldPoint) {
    if (iconSprite_ == nullptr) return false;
    // The icon's position is in the widget's space, so the point is converted to match. An icon of
    // 100 x 60 at scale 0.5 centred on (20, 10) covers 50 x 30 from (-5, -5). The absolute scale
    // keeps the size positive for a mirrored icon.
    const PointF local = toNodeSpace(worldPoint);
    const SizeF size = iconSprite_->getContentSize();
    const float width = size.width * std::fabs(iconSprite_->getScaleX());
    const float height = size.height * std::fabs(iconSprite_->getScaleY());
    const PointF centre = iconSprite_->getPosition();
    return RectF(centre.x - width / 2.0f, centre.y - height / 2.0f, width, height).containsPoint(local);
}

bool IconWithText::isTouchStarted(RefCounted* pressed) {
    auto* value = dynamic_cast<BoxedInteger*>(pressed);
    // Null, another type or any value but 1 answers false.
    return value != nullptr && value->getValue() == 1;
}

bool IconWithText::touchBeganWithEvent(Touch* touch, InputEvent*) {
    if (!enabled_) return false;
    touchIsMoving_ = false;
    if (isTransparent()) return false;
    // The callback may take this widget out of the scene, which clears the target field. Both are
    // held until the call returns.
    RefPtr<IconWithText> keep(this);
    RefPtr<RefCounted> target(touchSelectorTarget_);
    if (target && touchToggleSelector_ && doesTouchIcon(touch)) {
        (target.get()->*touchToggleSelector_)(BoxedInteger::create(1));
        return true;
    }
    // With only a touch selector nothing is called yet; answering true claims the touch, so that
    // its end is reported here.
    if (touchSelector_ && target) return doesTouchIcon(touch);
    return false;
}

void IconWithText::touchEndedWithEvent(Touch* touch, InputEvent*) {
    if (!enabled_ || isTransparent()) return;
    RefPtr<IconWithText> keep(this);
    RefPtr<RefCounted> target(touchSelectorTarget_);
    // The toggle selector takes precedence here as well: when it is set, the touch selector is not
    // called.
    if (target && touchToggleSelector_) {
        (target.get()->*touchToggleSelector_)(BoxedInteger::create(0));
        return;
    }
    if (touchSelector_ && target && doesTouchIcon(touch)) {
        (target.get()->*touchSelector_)();
        return;
    }
    touchIsMoving_ = false;
}

void IconWithText::touchMovedWithEvent(Touch* touch, InputEvent*) {
    if (!enabled_) return;
    touchIsMoving_ = true;
    RefPtr<RefCounted> target(touchSelectorTarget_);
    if (target && touchToggleSelector_ && !doesTouchIcon(touch)) {
        (target.get()->*touchToggleSelector_)(BoxedInteger::create(0));
    }
}

// ---- life cycle

void IconWithText::onExit() {
    // The enabled flag is not changed here, but interaction is switched off, so a widget entering
    // again needs `setUserInteractionEnabled` as well as its target.
    SceneNode::onExit();
    userInteractionEnabled_ = false;
    removeListenerIfAlreadyRegistered();
    dispatcher()->removeListenersForNode(this, true);
    removeOverlayImage();
    setTouchSelectorTarget(nullptr);
    setArgument(nullptr);
}

void IconWithText::cleanup() {
    RefPtr<IconWithText> keep(this);
    SceneNode::cleanup();
    // A widget still running in the scene keeps its target and argument, so a cleanup there does
    // not stop it from answering touches.
    if (isRunning()) return;
    setTouchSelectorTarget(nullptr);
    setArgument(nullptr);
}
