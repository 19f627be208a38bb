/*
 * Lays out a row of buttons in a container and keeps one selected index for them. Tags link the
 * two: a button's tag minus the first tag is its index, which the click handler uses to move the
 * highlight and to report the choice. The notification name is retained while the control is in
 * the scene and dropped on exit, after which clicks still select but post nothing.
 */
#include "ui/widgets/SegmentedControl.h"

#include "app/CLSLOG.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Button.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "engine/SceneDirector.h"
#include "ui/FontUtil.h"
#include "ui/widgets/ChoiceRow.h"

SegmentedControl* SegmentedControl::create() { return makeAutoreleased<SegmentedControl>(); }

SegmentedControl::~SegmentedControl() {
    if (notification_) notification_->release();
}

void SegmentedControl::onEnter() { SceneNode::onEnter(); }

void SegmentedControl::onExit() {
    SceneNode::onExit();
    // A control that enters the scene again needs a new setNotification call before its clicks are
    // posted.
    setNotification(nullptr);
}

void SegmentedControl::setNotification(BoxedString* notification) {
    // This compares the objects, not their text, so an equal string in another object still
    // replaces the old one.
    if (notification == notification_) return;
    assignRetained(notification_, notification);
}

bool SegmentedControl::initWithViewWithOffsetWithGrade(const PointF& position, RefArray* titles,
                                                       BoxedString* normalImage, BoxedString* highlightedImage,
                                                       int firstTag, BoxedString* notification, int spacing) {
    if (!SceneNode::init()) return false;
    windowSize_ = SceneDirector::getInstance()->getWinSize();
    position_ = position;
    selectedIndex_ = 0;
    setNotification(notification);
    const float W = windowSize_.width;
    const float H = windowSize_.height;
    // A null title list counts as empty: the control then gets an empty container and init still
    // succeeds.
    const int count = titles ? static_cast<int>(titles->count()) : 0;
    SceneNode* container = SceneNode::create();
    for (int i = 0; i < count; ++i) {
        auto* title = titles->atAs<BoxedString>(static_cast<std::size_t>(i));
        Button* button = ChoiceRow::makeButton(normalImage ? normalImage->text() : std::string(),
                                               highlightedImage ? highlightedImage->text() : std::string(),
                                               SizeF(W * 1.5f / 10.0f, H / 10.0f), title ? title->text() : "",
                                               FontUtil::equivalentFontSizeForDevice(40.0f));
        // Place and tag come from i, so a button that could not be made leaves a gap and the
        // others keep their numbers.
        if (button == nullptr) continue;
        width_ += button->getContentSize().width;
        // With a window 1000 wide and a spacing of 10, the third button (i = 2) is centred at 300
        // + 75 + 20 = 395 in the container.
        button->setPosition(PointF(static_cast<float>(i) * 1.5f * W / 10.0f + 75.0f +
                                       static_cast<float>(i * spacing),
                                   H / 20.0f));
        button->setTag(firstTag + i);
        button->onClick([this, count, firstTag](RefCounted* sender) {
            onSegmentClicked(dynamic_cast<SceneNode*>(sender), count, firstTag);
        });
        button->setHighlighted(i == selectedIndex_);
        container->addChild(button);
    }
    // The shift left is half the segments' nominal width: four segments of 150 move it by 300.
    // Going down by H / 20 cancels the buttons' own height offset, so they end up level with
    // position.y.
    container->setPosition(
        PointF(position.x - static_cast<float>(count) * 0.5f * (1.5f * W / 10.0f), position.y - H / 20.0f));
    addChild(container);
    return true;
}

void SegmentedControl::onSegmentClicked(SceneNode* button, int count, int firstTag) {
    if (button == nullptr) return;
    // With a first tag of 100, the button tagged 102 gives index 2 and is posted as 3.
    selectedIndex_ = button->getTag() - firstTag;
    CLSLOG("I just got clicked! %d", selectedIndex_);
    ChoiceRow::highlightOnly(dynamic_cast<Button*>(button), firstTag, count);
    if (notification_ != nullptr) {
        NotificationHub::getInstance()->post(notification_->text(), BoxedInteger::create(selectedIndex_ + 1));
    }
}

// The window size is stored by init, so the height means something only after that.
float SegmentedControl::getHeight() const { return windowSize_.height / 10.0f; }
