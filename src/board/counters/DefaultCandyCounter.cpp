/*
 * Shows the candy count through one icon-with-label widget, to which nearly all calls are passed
 * on. `init` builds the widget, sizes it against the window and keeps a reference; only then does
 * `addToParentZ` have something to put on screen. `removeFromParent` and `onBeforeExit` take the
 * widget off and drop the reference. Without a widget the calls that act on it do nothing and the
 * getters answer a zero width, null or the origin.
 */
#include "board/counters/DefaultCandyCounter.h"

#include <string>

#include "app/TessavonColor.h"
#include "board/NodeInterface.h"
#include "engine/BoxedString.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "ui/FontUtil.h"
#include "ui/widgets/IconWithText.h"

namespace {

// About 0.31, written as 80 of 255 but handed over as a fraction, the same scale as the label's
// 1.0.
constexpr float kIconOpacity = 80.0f / 255.0f;

BoxedString* countText(int candiesEaten) { return BoxedString::create(std::to_string(candiesEaten)); }

}  // namespace

DefaultCandyCounter* DefaultCandyCounter::create() { return makeAutoreleased<DefaultCandyCounter>(); }

DefaultCandyCounter::~DefaultCandyCounter() {
    if (candiesEaten_) candiesEaten_->release();
}

void DefaultCandyCounter::setCandiesEaten(IconWithText* widget) { assignRetained(candiesEaten_, widget); }

CandyCounter* DefaultCandyCounter::init(int candiesEaten, int /*totalCandiesToCollect*/, float x, float y,
                                        BoxedString* name) {
    winSize_ = SceneDirector::getInstance()->getWinSize();
    IconWithText* widget = IconWithText::create();
    if (widget == nullptr) return nullptr;
    widget->init2(countText(candiesEaten), FontUtil::scoreFont(), static_cast<float>(FontUtil::smallFontSize()),
                  PointF(x, y), kCounterTag, TessavonColor::whiteColor(), name, BoxedString::create("%s.png"));
    setCandiesEaten(widget);
    Sprite* icon = widget->getIconSprite();
    TextLabel* label = widget->getLabel();
    const float iconWidth = icon ? icon->getContentSize().width : 0.0f;
    const float labelHeight = label ? label->getContentSize().height : 0.0f;
    // Content sizes are unscaled, so target size over content size gives the scale: in a 1024 x
    // 768 window an icon 128 wide gets 64 / 128 = 0.5 and a label 48 high gets 38.4 / 48 = 0.8. A
    // missing or empty picture keeps scale 1 instead of dividing by zero.
    widget->updateIconScaleAndLabelScale(iconWidth > 0.0f ? winSize_.width / 16.0f / iconWidth : 1.0f,
                                         labelHeight > 0.0f ? winSize_.height / 20.0f / labelHeight : 1.0f);
    widget->setLabelOffset(PointF(winSize_.width / 16.0f, 0.0f));
    widget->updateIconOpacityAndLabelOpacity(kIconOpacity, 1.0f);
    return this;
}

void DefaultCandyCounter::updateAndTotalCandiesToCollectAndTagAndIsVisible(int candiesEaten,
                                                                         int /*totalCandiesToCollect*/, int tag,
                                                                         bool isVisible) {
    if (candiesEaten_) candiesEaten_->updateAndTagAndIsVisible(countText(candiesEaten), tag, isVisible);
}

void DefaultCandyCounter::updateAndTotalCandiesToCollectAndTagAndIsVisibleWithDuration(
    int candiesEaten, int totalCandiesToCollect, int tag, bool isVisible, float /*duration*/) {
    updateAndTotalCandiesToCollectAndTagAndIsVisible(candiesEaten, totalCandiesToCollect, tag, isVisible);
}

void DefaultCandyCounter::inflateDeflateFor(float duration) {
    if (candiesEaten_) candiesEaten_->inflateDeflateFor(duration);
}

void DefaultCandyCounter::fadeToDuration(float opacity, float duration) {
    if (candiesEaten_) candiesEaten_->fadeToDuration(opacity, duration);
}

// Icon and label both go to the point; the widget adds the label offset.
void DefaultCandyCounter::setPosition(const PointF& position) {
    if (candiesEaten_) candiesEaten_->setPosition(position);
}

// Drawn width of the icon alone; the label beside it is not counted. After `init` this is a
// sixteenth of the window, 64 in one 1024 wide.
float DefaultCandyCounter::getWidth() {
    Sprite* icon = candiesEaten_ ? candiesEaten_->getIconSprite() : nullptr;
    return icon ? icon->getContentSize().width * icon->getScale() : 0.0f;
}

SceneNode* DefaultCandyCounter::getIcon() { return candiesEaten_ ? candiesEaten_->getIconSprite() : nullptr; }

// The origin also stands for a missing icon, so check `getIcon` where the two must be told apart.
PointF DefaultCandyCounter::getIconPosition() {
    Sprite* icon = candiesEaten_ ? candiesEaten_->getIconSprite() : nullptr;
    return icon ? icon->getPosition() : PointF();
}

void DefaultCandyCounter::addToParentZ(NodeInterface* parent, int z) {
    if (candiesEaten_) candiesEaten_->addToParentZ(parent, z);
}

void DefaultCandyCounter::addToParentZ(SceneNode* parent, int z) {
    if (candiesEaten_) candiesEaten_->addToParentZ(parent, z);
}

// Detaching comes first because dropping the reference may free the widget. The cleared field
// turns a second call, or a later `onBeforeExit`, into a no-op.
void DefaultCandyCounter::removeFromParent() {
    if (candiesEaten_ == nullptr) return;
    candiesEaten_->removeFromParentAndCleanup(true);
    setCandiesEaten(nullptr);
}

void DefaultCandyCounter::onBeforeExit() {
    if (candiesEaten_ == nullptr) return;
    candiesEaten_->removeFromParent(true);
    setCandiesEaten(nullptr);
}

void DefaultCandyCounter::setVisible(bool visible) {
    if (candiesEaten_) candiesEaten_->setVisible(visible);
}

void DefaultCandyCounter::runAction(ActionStep* action) {
    if (candiesEaten_ && action) candiesEaten_->runAction(action);
}
