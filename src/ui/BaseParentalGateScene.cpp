/*
 * Drives a gate from slide-in to its single ending. `setupWithSuccessFailureOnBegin` stores the
 * callbacks, `onEnter` blocks the parent and listens for the back key, and success and exit both
 * pass through `end`, whose flag lets just the first one through. The winner restores touches,
 * runs its callback and removes the layer, in that order.
 */
#include "ui/BaseParentalGateScene.h"

#include <algorithm>

#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/EventDispatcher.h"
#include "engine/InputEvent.h"
#include "engine/KeyListener.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/actions/MoveToStep.h"

namespace {
const float kSlideSeconds = 0.3f;
}  // namespace

BaseParentalGateScene* BaseParentalGateScene::create() { return makeAutoreleased<BaseParentalGateScene>(); }

BaseParentalGateScene::~BaseParentalGateScene() {
    if (text_) text_->release();
}

bool BaseParentalGateScene::init() {
    TessavonLayerBase::init();
    return true;
}

void BaseParentalGateScene::setupWithSuccessFailureOnBegin(BoxedString* text, SuccessCallback onSuccess,
                                                           FailureCallback onFailure, BeginCallback onBegin) {
    assignRetained(text_, text);
    onSuccess_ = std::move(onSuccess);
    onFailure_ = std::move(onFailure);
    onBegin_ = std::move(onBegin);
    // With a window 768 high the layer starts at y = -768 and slides to 0.
    setPosition(PointF(0.0f, -getSzWin().height));
    runAction(MoveToStep::create(kSlideSeconds, PointF()));
}

void BaseParentalGateScene::onEnter() {
    TessavonLayerBase::onEnter();
    // The parent is switched off first and this layer on afterwards, so the gate, itself a child
    // of that parent, ends up enabled.
    disableTouches(getParent());
    setUserInteractionEnabled(true);
    addBackground();
    // Removed with the layer's other listeners on exit.
    KeyListener* keys = KeyListener::create();
    keys->onKeyReleased = [this](int keyCode, InputEvent* event) {
        if (keyCode != KeyListener::kKeyBack) return;
        // The key closes the gate only: the screen below must not act on it too.
        if (event != nullptr) event->stopPropagation();
        handleExitButtonClicked();
    };
    SceneDirector::getInstance()->getEventDispatcher()->addListenerForNode(keys, this);
    if (onBegin_) {
        // Calls a copy, so the function stays alive even if the callback replaces the stored one
        // or removes the gate.
        BeginCallback begin = onBegin_;
        begin();
    }
}

void BaseParentalGateScene::onExit() {
    TessavonLayerBase::onExit();
    assignRetained(text_, static_cast<BoxedString*>(nullptr));
    // Entering adds a background each time, so leaving takes it away again.
    removeChildByTag(kBackgroundTag, true);
}

void BaseParentalGateScene::addBackground() {
    Sprite* sprite = TessavonUtil::getSharedInstance()->getFrostedBackgroundSprite();
    if (sprite == nullptr) return;
    setBackground(sprite);
    sprite->setTag(kBackgroundTag);
    addChild(sprite, 0);
    const SizeF window = getSzWin();
    const SizeF size = sprite->getContentSize();
    if (size.width > 0.0f && size.height > 0.0f) {
        // The larger ratio covers the whole window: a 512 x 512 picture in a 1024 x 768 window is
        // scaled by 2, not 1.5, and overhangs by 128 at top and bottom. The size test avoids
        // dividing by zero.
        sprite->setScale(std::max(window.height / size.height, window.width / size.width));
    }
    sprite->setPosition(PointF(window.width / 2.0f, window.height / 2.0f));
}

bool BaseParentalGateScene::end() {
    if (ended_) return false;
    ended_ = true;
    return true;
}

void BaseParentalGateScene::onSuccess() {
    if (!end()) return;
    // Keeps the gate alive through the callback and its own removal.
    RefPtr<BaseParentalGateScene> keep(this);
    reEnableDisabledTouches();
    if (onSuccess_) {
        SuccessCallback success = onSuccess_;
        // Must come before the removal, because `onExit` drops the text.
        success(text_);
    }
    removeFromParent(true);
}

bool BaseParentalGateScene::isExitButtonHandled() {
    // Once the gate has ended, a further exit press is still reported as handled, but without
    // sound or callback.
    if (!end()) return true;
    RefPtr<BaseParentalGateScene> keep(this);
    TessavonUtil::getSharedInstance()->playBleep();
    reEnableDisabledTouches();
    if (onFailure_) {
        FailureCallback failure = onFailure_;
        failure();
    }
    removeFromParent(true);
    return true;
}

void BaseParentalGateScene::onQuitClickedCallback() {
    TessavonUtil::getSharedInstance()->playBleep();
    handleExitButtonClicked();
}
