/*
 * Runs the life of a modal layer. init prepares the dimming, starts the fade-in and registers the
 * touch listener; onTouch then opens the link, calls dismiss or just swallows the touch; dismiss
 * notifies, fades out and detaches the node. The children are looked up by name at each touch, so
 * they can be added after init.
 */
#include "ui/popup/PopupDelegates.h"

#include "engine/Application.h"
#include "engine/EventDispatcher.h"
#include "engine/SceneDirector.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "engine/actions/FadeToStep.h"
#include "engine/actions/RemoveSelfStep.h"
#include "engine/actions/SequenceStep.h"
#include "ui/popup/ImagePaths.h"

namespace UICustom {

namespace {
const float kFadeSeconds = 0.15f;
const std::uint8_t kShownOpacity = 150;
}  // namespace

PopupDelegates* PopupDelegates::create() { return makeAutoreleased<PopupDelegates>(); }

PopupDelegates::~PopupDelegates() = default;

bool PopupDelegates::init() {
    const SizeF window = SceneDirector::getInstance()->getWinSize();
    const bool initialised = RadialGradient::init(ColorRgba(0, 0, 0, 0), ColorRgba(0, 0, 0, 150), window.width,
                                                  PointF(window.width / 2.0f, window.height / 2.0f), 0.075f);
    if (initialised) {
        // The fade runs from the current opacity, so the layer has to start out invisible.
        setOpacity(0);
        show(true);
        setUpTouches();
    }
    return initialised;
}

void PopupDelegates::show(bool animated) {
    if (animated) {
        runAction(FadeToStep::create(kFadeSeconds, kShownOpacity));
    } else {
        setOpacity(kShownOpacity);
    }
}

void PopupDelegates::dismiss(bool animated, bool notify) {
    // The flag is set before the callback runs, so a callback that calls dismiss again returns at
    // once, and a second tap during the fade-out neither notifies twice nor starts another
    // removal.
    if (dismissing_) return;
    dismissing_ = true;
    // The callback may drop the last other reference to this layer, which is still needed for the
    // steps below.
    RefPtr<PopupDelegates> keep(this);
    if (notify && onDismiss_) {
        // Calling a copy keeps the running function alive even if it replaces onDismiss_ through
        // setOnDismiss.
        std::function<void()> callback = onDismiss_;
        callback();
    }
    if (animated) {
        // Removal comes last in the sequence, otherwise the node would be gone before the fade
        // could be seen.
        runAction(SequenceStep::create({FadeToStep::create(kFadeSeconds, 0), RemoveSelfStep::create(true)}));
    } else {
        removeFromParent(true);
    }
}

void PopupDelegates::setUpTouches() {
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, InputEvent*) { return onTouch(touch); };
    SceneDirector::getInstance()->getEventDispatcher()->addListenerForNode(listener, this);
}

bool PopupDelegates::onTouch(Touch* touch) {
    RefPtr<PopupDelegates> keep(this);
    // The children's bounding boxes are in this node's space, so the touch must be converted
    // before it is compared with them.
    const PointF point = toNodeSpace(touch->getLocation());
    SceneNode* background = getChildByName(IMAGEPATH::BACKGROUND);
    SceneNode* message = getChildByName(IMAGEPATH::MESSAGE);
    // Tested before the base, so a tap on the message opens the link and leaves the box open. With
    // no URL the tap falls through to the base test.
    if (!clickURL_.empty() && message != nullptr && message->getBoundingBox().containsPoint(point)) {
        if (Application* application = Application::getInstance()) application->openURL(clickURL_);
        return true;
    }
    if (background == nullptr) return true;
    if (!background->getBoundingBox().containsPoint(point)) dismiss(true, true);
    return true;
}

}  // namespace UICustom
