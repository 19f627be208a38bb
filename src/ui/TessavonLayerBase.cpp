/*
 * Gives screens a common base layer: touch input, pop-ups, timed flash messages, pausing and
 * quitting, standard buttons, backgrounds, music and the gate before the store page. onEnter
 * creates the lists of one visit; onExit releases them and also drops the listener and the
 * children, so a layer that enters again has to be filled again. A pause press puts a menu on the
 * running scene, and the menu's selectors call back into this layer to resume, restart or quit.
 * Engine objects kept in members are retained, replaced through assignRetained and released in the
 * destructor.
 */
#include "ui/TessavonLayerBase.h"

#include <algorithm>
#include <vector>

#include "app/AppDetails.h"
#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/Session.h"
#include "app/SharedStringConstants.h"
#include "app/TessavonColor.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/Button.h"
#include "engine/EventDispatcher.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/TouchListener.h"
#include "engine/actions/CallStep.h"
#include "engine/actions/DelayStep.h"
#include "engine/actions/SequenceStep.h"
#include "services/EventTracker.h"
#include "ui/ActivityIndicator.h"
#include "ui/BaseParentalGateScene.h"
#include "ui/FontUtil.h"
#include "ui/LayerBaseNeighbours.h"
#include "ui/OwnTouchListener.h"
#include "ui/actions/TessavonFadeTo.h"
#include "ui/widgets/IconWithText.h"

namespace {

const char* const kHomeMusicStory = "Assets/audio/music/map/MarimbaMapFinal.aac";
const char* const kHomeMusicOther = "Assets/audio/music/background/Intro.aac";
const char* const kIntroMusic = "Assets/audio/music/map/MarimbaMapFinal.aac";
const char* const kPopupMask = "Assets/image/tessavon/layermask.png";
const char* const kFlashBackgroundFormat = "Assets/image/tessavon/allWorlds/backgrounds/%s.png";
const int kParentalGateZ = 10000;
const int kPauseMenuZ = 1000;
const int kPauseMenuPanelMode = 0;
// Marks the flash timer, so that a new message or an early removal can stop it without stopping
// the layer's other actions.
const int kFlashTimerTag = 584933;
const float kQuitDelaySeconds = 0.01f;
// Button handlers receive the touch phase as an int. Those in this layer act on the press itself
// and ignore the later phases, so one tap triggers them once.
const int kTouchBegan = static_cast<int>(Button::TouchEventType::BEGAN);

// One intro music for the whole process, however many screens ask for it.
bool introMusicPlaying = false;

TessavonUtil* util() { return TessavonUtil::getSharedInstance(); }
SceneDirector* director() { return SceneDirector::getInstance(); }
bool isTablet() { return util()->isTablet(); }

// Climbs to the topmost ancestor. The result is null for a null node and for a tree whose root is
// not a Scene, for example a layer that has not been added yet.
Scene* sceneOf(SceneNode* node) {
    while (node != nullptr && node->getParent() != nullptr) node = node->getParent();
    return dynamic_cast<Scene*>(node);
}

void logSetupEvent(const std::string& action) {
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(
        SharedStringConstants::kAnalyticsSetup, BoxedString::create(action), nullptr);
}

// The node's children, each kept alive while a walk may change the tree.
std::vector<RefPtr<SceneNode>> copyOfChildren(SceneNode* node) {
    return std::vector<RefPtr<SceneNode>>(node->getChildren().begin(), node->getChildren().end());
}

}  // namespace

TessavonLayerBase* TessavonLayerBase::create() { return makeAutoreleased<TessavonLayerBase>(); }

TessavonLayerBase::~TessavonLayerBase() {
    // The listener's callbacks hold a bare pointer to this layer, so it has to be gone before the
    // members are released.
    removeListenerIfAlreadyRegistered();
    for (RefCounted* held : std::initializer_list<RefCounted*>{touchDisabledNodes_, floatingSprites_, flashSprites_,
                                                                popupCtrls_, playbg_, background_, flashBox_}) {
        if (held) held->release();
    }
}

// ---- life cycle

bool TessavonLayerBase::init() {
    const bool initialised = SceneNode::init();
    if (initialised) {
        __init();
        removeListenerIfAlreadyRegistered();
    }
    return initialised;
}

void TessavonLayerBase::__init() {
    SizeF size = director()->getWinSize();
    // Layouts here assume landscape, so a window reported as 768 x 1024 is kept as 1024 x 768.
    // Code that positions things should use winSize_, not the director's size.
    if (size.width < size.height) std::swap(size.width, size.height);
    winSize_ = size;
}

void TessavonLayerBase::onEnter() {
    SceneNode::onEnter();
    // Each entry starts with fresh, empty lists. Entries made before the layer entered are dropped
    // with the old lists, so pop-ups and flash messages have to be set up after this call.
    setFloatingSprites(RefArray::create());
    setFlashSprites(RefArray::create());
    setPopupCtrls(RefArray::create());
    CLSLOG("ENTERING the scene: %s with name: %s", className().c_str(), getName().c_str());
    refreshAudioSettings();
    assignRetained(touchDisabledNodes_, RefArray::create());
}

void TessavonLayerBase::onExit() {
    SceneNode::onExit();
    director()->getEventDispatcher()->removeListenersForNode(this, true);
    // This also drops the touch listener. onEnter does not switch touches on again, so a layer
    // that returns must do so itself.
    setUserInteractionEnabled(false);
    unscheduleAllCallbacks();
    if (floatingSprites_) floatingSprites_->clear();
    CLSLOG("EXITING the scene: %s", className().c_str());
    if (touchDisabledNodes_) touchDisabledNodes_->clear();
    // From here on the layer's references are given up one by one. Setting each member to null as
    // well lets later calls, such as clearfloatingSprites or _helpOk_, see that there is nothing
    // to work on.
    setPlaybg(nullptr);
    setBackground(nullptr);
    assignRetained(touchDisabledNodes_, static_cast<RefArray*>(nullptr));
    setFloatingSprites(nullptr);
    setFlashSprites(nullptr);
    assignRetained(flashBox_, static_cast<IconWithText*>(nullptr));
    setPopupCtrls(nullptr);
    removeAllChildren();
}

void TessavonLayerBase::update(float) {}

// ---- properties

void TessavonLayerBase::setBackground(Sprite* background) { assignRetained(background_, background); }
void TessavonLayerBase::setPlaybg(Sprite* background) { assignRetained(playbg_, background); }
void TessavonLayerBase::setFloatingSprites(RefArray* sprites) { assignRetained(floatingSprites_, sprites); }
void TessavonLayerBase::setFlashSprites(RefArray* sprites) { assignRetained(flashSprites_, sprites); }
void TessavonLayerBase::setPopupCtrls(RefArray* controls) { assignRetained(popupCtrls_, controls); }

// ---- sizes

float TessavonLayerBase::preferredContentScale(bool phoneHalf) {
    // Gives 0.5 for a phone with phoneHalf, 2 for a tablet without it and 1 for the other two
    // combinations.
    const bool tablet = isTablet();
    if (!tablet && phoneHalf) return 0.5f;
    if (tablet && !phoneHalf) return 2.0f;
    return 1.0f;
}

// One twelfth of the height, cut to a whole number: 768 gives 64, and 640 gives 53.
int TessavonLayerBase::topOverhead() { return static_cast<int>(winSize_.height / 12.0f); }

// Four units at a height of 768, in proportion otherwise and cut down: 640 gives 3.33, so 3.
int TessavonLayerBase::bottomOverhead() { return static_cast<int>(winSize_.height * 4.0f / 768.0f); }

// ---- touch listener and touch switching

void TessavonLayerBase::setUserInteractionEnabled(bool enabled) {
    userInteractionEnabled_ = enabled;
    // Dropped in both cases: enabling twice must not leave two listeners that would each report
    // the same touch.
    removeListenerIfAlreadyRegistered();
    if (!enabled) return;
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    // The callbacks capture this without retaining it, since a retained layer would keep itself
    // alive through its own listener. In return the listener must be dropped before the layer
    // dies, as onExit and the destructor do.
    listener->onTouchBegan = [this](Touch* touch, InputEvent* event) { return touchBeganWithEvent(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, InputEvent* event) { touchMovedWithEvent(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, InputEvent* event) { touchEndedWithEvent(touch, event); };
    assignRetained(touchListener_, listener);
    director()->getEventDispatcher()->addListener(listener, kTouchPriority);
}

void TessavonLayerBase::removeListenerIfAlreadyRegistered() { OwnTouchListener::drop(touchListener_); }

void TessavonLayerBase::disableTouches(SceneNode* node) {
    if (node == nullptr) return;
    // Outside the scene graph there is no list yet: keep one anyway, so what
    // is switched off can be switched on again.
    if (touchDisabledNodes_ == nullptr) assignRetained(touchDisabledNodes_, RefArray::create());
    if (auto* layer = dynamic_cast<TessavonLayerBase*>(node)) {
        // Only what is switched on now is switched off and noted. A node that was already off
        // stays out of the list, so reEnableDisabledTouches does not turn it on by mistake.
        if (layer->getUserInteractionEnabled()) {
            touchDisabledNodes_->append(layer);
            layer->setUserInteractionEnabled(false);
        }
    } else if (auto* widget = dynamic_cast<IconWithText*>(node)) {
        if (widget->getUserInteractionEnabled()) {
            touchDisabledNodes_->append(widget);
            widget->setUserInteractionEnabled(false);
        }
    } else if (auto* button = dynamic_cast<Button*>(node)) {
        if (button->isTouchEnabled()) {
            touchDisabledNodes_->append(button);
            button->setTouchEnabled(false);
        }
    }
    // The walk goes on below every node, whatever its type, so a button deep inside a plain
    // container is reached too. It runs over a copy because switching touches may change the tree.
    for (const RefPtr<SceneNode>& child : copyOfChildren(node)) disableTouches(child.get());
}

void TessavonLayerBase::reEnableDisabledTouches() {
    if (touchDisabledNodes_ == nullptr) return;
    // Holds the list during the loop: switching a layer on runs its own code, which might replace
    // or release the member.
    RefPtr<RefArray> nodes(touchDisabledNodes_);
    for (RefCounted* entry : *nodes) {
        if (auto* layer = dynamic_cast<TessavonLayerBase*>(entry)) {
            layer->setUserInteractionEnabled(true);
        } else if (auto* widget = dynamic_cast<IconWithText*>(entry)) {
            widget->setUserInteractionEnabled(true);
        } else if (auto* button = dynamic_cast<Button*>(entry)) {
            button->setTouchEnabled(true);
        }
    }
}

// ---- pinned pop-up

void TessavonLayerBase::pinPopupContents2BackgroundButtonPosition(RefArray* controls, const PointF&) {
    if (popupCtrls_ == nullptr) setPopupCtrls(RefArray::create());
    Button* mask = Button::create(kPopupMask);
    if (mask != nullptr) {
        mask->onTouch([this](RefCounted* sender, Button::TouchEventType type) {
            _helpOk_(sender, static_cast<int>(type));
        });
        const SizeF size = mask->getContentSize();
        if (size.width > 0.0f && size.height > 0.0f) {
            // Stretched separately on each axis to cover the window: a 64 x 64 mask in a 1024 x
            // 768 window gets the scales 16 and 12. The size check above avoids a division by
            // zero.
            mask->setScale(winSize_.width / size.width, winSize_.height / size.height);
        }
        mask->setPosition(PointF(winSize_.width / 2.0f, winSize_.height / 2.0f));
        SceneNode* container = SceneNode::create();
        container->setPosition(PointF());
        container->addChild(mask);
        addChild(container, 1000);
        // The container is listed, not the mask, since removing the container takes the mask
        // along. This entry is what lets _helpOk_ close the pop-up as a whole.
        popupCtrls_->append(container);
    } else {
        CLSLOG("The pop-up has no mask to close it");
    }
    // The controls are only listed here, so that closing the pop-up removes them. Putting them
    // into the scene graph is up to the caller.
    if (controls) popupCtrls_->appendAll(controls);
}

Sprite* TessavonLayerBase::addPopupContainerCtrlsPositionButtonPositionBackgroundSprite(RefArray* controls,
                                                                                       const PointF& position,
                                                                                       const PointF& buttonPosition,
                                                                                       Sprite* background) {
    if (background != nullptr) {
        const SizeF size = background->getContentSize();
        if (size.width > 0.0f && size.height > 0.0f) {
            background->setScale(winSize_.width / size.width, winSize_.height / size.height);
        }
        background->setPosition(position);
        // One step above the mask's container, which is added at 1000, so the mask does not cover
        // the background.
        addChild(background, 1001);
        if (controls == nullptr) controls = RefArray::create();
        // A list passed in by the caller is extended in place and holds the background afterwards.
        controls->append(background);
    }
    pinPopupContents2BackgroundButtonPosition(controls, buttonPosition);
    return background;
}

void TessavonLayerBase::_helpOk_(RefCounted*, int touchPhase) {
    if (touchPhase != kTouchBegan || popupCtrls_ == nullptr) return;
    // Closing removes the mask whose touch callback is running at this moment, and possibly the
    // last reference to the layer, so the layer is held until the end.
    RefPtr<TessavonLayerBase> keep(this);
    RefPtr<RefArray> controls(popupCtrls_->clone());
    // Emptied before the nodes go, so a nested call finds nothing to close. The clone keeps the
    // entries alive and gives the loop a list that no longer changes.
    popupCtrls_->clear();
    for (RefCounted* entry : *controls) {
        if (auto* node = dynamic_cast<SceneNode*>(entry)) node->removeFromParent(true);
    }
}

// ---- flash message

void TessavonLayerBase::flashMsgAndMode(SceneNode* message, int mode) {
    const float fontSize = static_cast<float>(FontUtil::largeFontSize() + 20);
    const PointF centre(winSize_.width / 2.0f, winSize_.height / 2.0f);
    // The box is built on the first message and reused while it is showing. removeFlashMessage
    // gives it up, so the next message after that builds a new one.
    if (flashBox_ == nullptr) {
        IconWithText* box = IconWithText::create()->init1(
            BoxedString::create("blank"), FontUtil::headerFont(), fontSize, centre, kFlashBoxTag,
            TessavonColor::whiteColor(), BoxedString::create("flashMessageBackground"),
            BoxedString::create(kFlashBackgroundFormat), PointF(0.0f, winSize_.height / 14.0f));
        assignRetained(flashBox_, box);
        Sprite* icon = box->getIconSprite();
        const float iconHeight = icon ? icon->getContentSize().height : 0.0f;
        // Scales the picture to twice the window's height, which leaves room to spare around the
        // message: at a height of 768, a 512 high picture gets the scale 3. Without a usable
        // picture the scale stays 1.
        box->updateIconScaleAndLabelScale(iconHeight > 0.0f ? 2.0f * winSize_.height / iconHeight : 1.0f, 1.0f);
        box->updateIconOpacityAndLabelOpacity(0.9f, 1.0f);
        if (TextLabel* label = box->getLabel()) {
            label->enableOutline(ColorRgba::BLACK,
                                 static_cast<int>(3.0f * util()->getOutlineMultiplicationFactor()));
            label->setHorizontalAlignment(TextLabel::HAlign::CENTER);
        }
    }
    RefPtr<IconWithText> box(flashBox_);
    // A new message replaces the one still shown, with its line and its timer.
    stopAllActionsByTag(kFlashTimerTag);
    if (flashSprites_ == nullptr) setFlashSprites(RefArray::create());
    // The box is itself an entry of this list, so it is taken off its parent here too and has to
    // be attached again below. The local reference above keeps it alive meanwhile.
    for (auto it = flashSprites_->rbegin(); it != flashSprites_->rend(); ++it) {
        if (auto* node = dynamic_cast<SceneNode*>(*it)) node->removeFromParent(true);
    }
    flashSprites_->clear();
    if (SceneNode* old = box->getChildByTag(kFlashMessageTag)) old->removeFromParent(true);

    if (message != nullptr) {
        if (message->getParent() != nullptr) message->removeFromParent(false);
        message->setPosition(centre);
        box->addChild(message, 1000, kFlashMessageTag);
    }
    // The box carries the text it was created with; it is blanked because the message node is what
    // should be read.
    if (TextLabel* label = box->getLabel()) label->setString("");

    TextLabel* line = TextLabel::create(NSLocalizedString2("Tap to Continue")->text(), FontUtil::headerFont()->text(),
                                        fontSize * 0.6f);
    // 102 of 255 is 40 percent, so the line stays fainter than the message.
    line->setOpacity(102);
    SceneNode* parent = getParent();
    // Mode 4 leaves the placing of box and line to scaleFlashMessageAndTapToContinue. Other modes
    // copy the label's scale, rotation and x position and put the line at a quarter of the height,
    // 192 of 768.
    if (mode == 4) {
        scaleFlashMessageAndTapToContinue(box.get(), line);
    } else {
        if (TextLabel* label = box->getLabel()) {
            line->setScale(label->getScaleX(), label->getScaleY());
            line->setRotation(label->getRotation());
            line->setPosition(PointF(label->getPositionX(), winSize_.height / 4.0f));
        } else {
            line->setPosition(PointF(centre.x, winSize_.height / 4.0f));
        }
        line->setHorizontalAlignment(TextLabel::HAlign::CENTER);
        if (parent != nullptr && box->getParent() == nullptr) box->addToParentZ(parent, 100);
    }
    // Added to this layer's parent, beside the layer and not inside it; 101 puts it above the box,
    // which the other modes add at 100. The check leaves a line alone that mode 4 has already
    // placed.
    if (parent != nullptr && line->getParent() == nullptr) parent->addChild(line, 101);
    // The order is a rule: removeFlashMessage expects the line at index 1, behind the box.
    flashSprites_->append(box.get());
    flashSprites_->append(line);
    CLSLOG("Wil clear the flash message in 5 seconds!");
    // The timer runs as an action of this layer, under its own tag, so showing another message
    // restarts the waiting time from zero.
    ActionStep* timer = SequenceStep::create(
        {DelayStep::create(kFlashMessageSeconds),
         CallStep::create(this, selector_void(TessavonLayerBase::removeFlashMessage))});
    timer->setTag(kFlashTimerTag);
    runAction(timer);
}

void TessavonLayerBase::removeFlashMessage() {
    // Both the timer and an earlier removal may lead here; the second call finds no box or an
    // empty list and returns.
    if (flashBox_ == nullptr || flashSprites_ == nullptr || flashSprites_->empty()) return;
    CLSLOG("##Got notification to remove the flash Message!!");
    // Stopping the timer below may release the very action that is making this call, so the layer
    // is held until the work is done.
    RefPtr<TessavonLayerBase> keep(this);
    director()->resume();
    stopAllActionsByTag(kFlashTimerTag);
    if (flashSprites_->count() >= 2) {
        if (auto* line = flashSprites_->atAs<TextLabel>(1)) {
            line->removeFromParent(true);
            flashSprites_->removeAt(1);
        }
    }
    IconWithText* box = flashBox_;
    // Detached without cleanup, and taken from the list, while the member's reference still keeps
    // the box alive.
    box->removeFromParent(false);
    flashSprites_->remove(box);
    // The member is emptied before the release, so code run by the box's destruction cannot reach
    // the box through it.
    flashBox_ = nullptr;
    box->release();
}

void TessavonLayerBase::clearfloatingSprites() {
    if (floatingSprites_ == nullptr) return;
    // The loop runs over a clone because removing a node may run code that changes the list; the
    // clone also keeps each entry alive until its turn is over.
    RefPtr<RefArray> sprites(floatingSprites_->clone());
    for (RefCounted* entry : *sprites) {
        if (auto* node = dynamic_cast<SceneNode*>(entry)) node->removeFromParent(true);
    }
    floatingSprites_->clear();
}

// ---- hooks with plain defaults

void TessavonLayerBase::__callGameInit4FirstTime() { initGameSender(true, nullptr); }

RefArray* TessavonLayerBase::getNonChildNodesToEnableDisableEffects() { return RefArray::create(); }

void TessavonLayerBase::updateEffectEnabled(bool enabled) {
    // Setting the same value again does not raise the dirty flag, so the flag stands for a real
    // change. It is not lowered here.
    if (enabled == isEffectEnabled_) return;
    isEffectFlagDirty_ = true;
    isEffectEnabled_ = enabled;
}

void TessavonLayerBase::refreshAudioSettings() { util()->refreshAudioSettings(); }

// Paired with onParentGateFinished, which switches touches on again. An override that leaves out
// one half should leave out the other as well.
void TessavonLayerBase::onBeginShowParentalGate() { setUserInteractionEnabled(false); }

void TessavonLayerBase::onParentGateFinished(BaseParentalGateScene*) { setUserInteractionEnabled(true); }

// ---- delayed calls

void TessavonLayerBase::performSelectorWithObjectAfterDelay(SelectorObject selector, RefCounted* object,
                                                            float delay) {
    util()->performSelectorWithObjectAfterDelay(selector, object, delay, this, this);
}

void TessavonLayerBase::performSelectorWithObjectAfterDelay(SelectorVoid selector, float delay) {
    util()->performSelectorWithObjectAfterDelay(selector, delay, this, this);
}

// ---- activity indicator and game layers

void TessavonLayerBase::createActivityIndicator() {
    ActivityIndicator* indicator = ActivityIndicator::create();
    if (indicator == nullptr) return;
    addChild(indicator, 2000, kActivityIndicatorTag);
    indicator->setHidesWhenStopped(true);
    indicator->startAnimating();
}

void TessavonLayerBase::removeActivityIndicator() {
    auto* indicator = dynamic_cast<ActivityIndicator*>(getChildByTag(kActivityIndicatorTag));
    if (indicator == nullptr) return;
    indicator->stopAnimating();
    removeChild(indicator, true);
}

// Takes both halves off the running scene. They are looked up among its direct children only, and
// a missing half is skipped.
void TessavonLayerBase::removeGameLayer() {
    Scene* scene = director()->getRunningScene();
    if (scene == nullptr) return;
    for (int tag : {kLeftGameLayerTag, kRightGameLayerTag}) {
        if (SceneNode* half = scene->getChildByTag(tag)) half->removeFromParent(true);
    }
}

// ---- sounds and music

void TessavonLayerBase::playSound(BoxedString* file) { util()->playSound(file); }

void TessavonLayerBase::playHomeMusic() {
    playBackgroundMusicImmediate(BoxedString::create(AppDetails::isQZ2PaidApp() ? kHomeMusicStory : kHomeMusicOther),
                                 true);
}

void TessavonLayerBase::playBackgroundMusic(BoxedString* file) { playBackgroundMusicImmediate(file, true); }

void TessavonLayerBase::playBackgroundMusicImmediate(BoxedString* file, bool immediate) {
    // The track is remembered in the session even when music is off, because onMusicClicked hands
    // it over when the player switches music.
    Session::getSharedInstance()->setBackgroundMusic(file);
    util()->playBackgroundMusicImmediate(file, immediate);
}

void TessavonLayerBase::stopBackgroundMusic() { util()->stopBackgroundMusic(); }

void TessavonLayerBase::playIntroMusic() {
    // While the flag is set further requests return, so moving between screens does not start the
    // track again from its beginning. stopIntroMusic is what clears the flag, so use the two as a
    // pair.
    if (introMusicPlaying) return;
    playBackgroundMusic(BoxedString::create(kIntroMusic));
    introMusicPlaying = true;
}

void TessavonLayerBase::stopIntroMusic() {
    if (!introMusicPlaying) return;
    stopBackgroundMusic();
    introMusicPlaying = false;
}

void TessavonLayerBase::shufflePlayBackgroundMusic() {
    stopBackgroundMusic();
    // Null is passed in place of a track and is also stored in the session, replacing the track
    // remembered so far.
    playBackgroundMusic(nullptr);
}

void TessavonLayerBase::onSoundClicked(RefCounted*) {
    util()->playBleep();
    util()->toggleSoundEnabled();
}

void TessavonLayerBase::onMusicClicked(RefCounted*) {
    util()->playBleep();
    util()->toggleMusicEnabled(Session::getSharedInstance()->getBackgroundMusic());
}

void TessavonLayerBase::onHintsClicked(RefCounted*) {
    util()->playBleep();
    util()->toggleHintsEnabled();
}

// ---- pause menu

void TessavonLayerBase::onPauseClicked(RefCounted* sender, int touchPhase) {
    if (touchPhase != kTouchBegan) return;
    if (director()->isPaused()) return;
    if (auto* node = dynamic_cast<SceneNode*>(sender)) {
        // A button faded out by hideHomeButton is still in the tree; the check keeps an invisible
        // button from pausing the game.
        if (node->getOpacity() == 0) return;
    }
    Scene* scene = director()->getRunningScene();
    // One menu at a time. The director need not be paused while a menu is up, since
    // shouldPauseImmediately may say no, so the isPaused check alone would not catch a second
    // press.
    if (scene != nullptr && scene->getChildByTag(kPauseMenuTag) != nullptr) return;
    RefPtr<TessavonLayerBase> keep(this);
    util()->playBleep();
    removeUIViewControls();
    onActualPauseClicked();
    // A game frozen without its menu could not be resumed.
    const bool shown = scene != nullptr && scene->getChildByTag(kPauseMenuTag) != nullptr;
    if (shown && shouldPauseImmediately()) director()->pause();
}

void TessavonLayerBase::onActualPauseClicked() {
    LayerBaseNeighbours::PauseMenuSelectors selectors;
    // The selectors belong to this class and the target passed below is this layer, so the menu's
    // buttons end up in the methods of the layer that was paused.
    selectors.resume = selector_object(TessavonLayerBase::onResumeClicked);
    selectors.quit = selector_object(TessavonLayerBase::onQuitClickedRef);
    selectors.restart = selector_object(TessavonLayerBase::onRestartClicked);
    selectors.sound = selector_object(TessavonLayerBase::onSoundClicked);
    selectors.music = selector_object(TessavonLayerBase::onMusicClicked);
    selectors.hints = selector_object(TessavonLayerBase::onHintsClicked);
    Scene* scene = director()->getRunningScene();
    if (scene == nullptr) {
        CLSLOG("No running scene to show the pause menu on");
        return;
    }
    SceneNode* menu = LayerBaseNeighbours::buildPauseMenu(selectors, this, kPauseMenuPanelMode);
    if (menu == nullptr) return;
    menu->setName("PauseMenu");
    menu->setTag(kPauseMenuTag);
    // The menu hangs on the running scene and not on this layer. onPauseClicked and
    // onResumeClicked therefore look for it there, by its tag.
    scene->addChild(menu, kPauseMenuZ);
}

void TessavonLayerBase::onResumeClicked(RefCounted*) {
    util()->playBleep();
    // Undoes the two effects of onPauseClicked: the menu goes and the director runs again.
    // Resuming is not tied to finding a scene or a menu.
    if (Scene* scene = director()->getRunningScene()) scene->removeChildByTag(kPauseMenuTag, true);
    director()->resume();
}

void TessavonLayerBase::onRestartClicked(RefCounted*) {
    util()->playBleep();
    util()->stopBackgroundMusic();
    // The pause may have stopped the director, so it is set running before the restart is handed
    // on.
    director()->resume();
    LayerBaseNeighbours::restartLevel();
}

// ---- quit

void TessavonLayerBase::onQuitClicked(RefCounted* sender, int touchPhase) {
    // Quitting has three entrances that differ only in their signatures: this one for button
    // touches, onQuitClickedRef for the pause menu and onQuitClickedCallback for the back button.
    // The work is done in the last.
    if (touchPhase != kTouchBegan) return;
    onQuitClickedRef(sender);
}

void TessavonLayerBase::onQuitClickedRef(RefCounted*) { onQuitClickedCallback(); }

void TessavonLayerBase::onQuitClickedCallback() {
    util()->playBleep();
    // Decided by the class name as a string, so renaming that class would silently skip the report
    // and leave the music playing. Other layers go straight to leaving the scene.
    if (className() == "ControlsLayer") {
        util()->stopBackgroundMusic();
        LayerBaseNeighbours::reportAbandonedPlay(this);
    }
    director()->resume();
    if (Scene* scene = director()->getRunningScene()) {
        RefPtr<TessavonLayerBase> self(this);
        // The step runs on the scene, not on this layer, and holds a reference to the layer, so it
        // still comes if the layer is removed meanwhile. The short delay lets the current touch
        // callback return before quitStep takes the tree apart.
        scene->runAction(SequenceStep::create(
            {DelayStep::create(kQuitDelaySeconds), CallStep::create([self]() { self->quitStep(); })}));
    }
    util()->redirectToSourceAppIfExist();
}

void TessavonLayerBase::quitStep() {
    removeGameLayer();
    // With another scene below, going back means popping. The last scene on the stack has nothing
    // to return to and is replaced by the home screen; if no home scene can be built, it stays.
    if (director()->getStackDepth() >= 2) {
        director()->popScene();
        return;
    }
    if (Scene* home = LayerBaseNeighbours::buildHomeScene()) director()->replaceScene(home);
}

// ---- standard buttons

Button* TessavonLayerBase::createPauseButton() {
    Button* button = Button::create("pause.png", "", "", Button::TextureType::SPRITE_FRAME);
    if (button == nullptr) return nullptr;
    button->onTouch([this](RefCounted* sender, Button::TouchEventType type) {
        onPauseClicked(sender, static_cast<int>(type));
    });
    button->setTag(kPauseButtonTag);
    const float height = button->getContentSize().height;
    // A tenth of the height on tablets and an eighth on phones. At 768 that is 76.8 or 96, so a
    // 128 high picture is scaled by 0.6 or 0.75.
    const float target = isTablet() ? winSize_.height / 10.0f : winSize_.height * 0.125f;
    if (height > 0.0f) button->setScale(target / height);
    const float width = button->getContentSize().width * button->getScaleX();
    const float scaledHeight = height * button->getScaleY();
    // The centre lies five eighths of the scaled size from the left and top edges, which leaves a
    // gap of one eighth. A square button of 96 in a 768 high window sits at (60, 708), 12 from
    // each edge.
    button->setPosition(PointF(width * 5.0f / 8.0f, winSize_.height - scaledHeight * 5.0f / 8.0f));
    return button;
}

Button* TessavonLayerBase::setupPauseButton() {
    Button* button = createPauseButton();
    if (button == nullptr) return nullptr;
    // About half visible. The value must stay above 0, because onPauseClicked ignores a sender
    // whose opacity is 0.
    button->setOpacity(127);
    setMinimumTouchSizeForTo(button, 60.0f);
    addChild(button, 100);
    return button;
}

Button* TessavonLayerBase::intantiateBackButton() {
    return Button::create("back.png", "", "", Button::TextureType::SPRITE_FRAME);
}

// Here y is the height of the button's centre. The button is returned without a parent;
// setupHandButton is the variant that adds it to the layer.
Button* TessavonLayerBase::createHandButton(int y) {
    Button* button = intantiateBackButton();
    if (button == nullptr) return nullptr;
    button->onTouch([this](RefCounted* sender, Button::TouchEventType type) {
        onQuitClicked(sender, static_cast<int>(type));
    });
    button->setTag(kHandButtonTag);
    const float height = button->getContentSize().height;
    // Makes the button 1/7.5 of the window's height: 102.4 at 768, so a 128 high picture gets the
    // scale 0.8.
    if (height > 0.0f) button->setScale(winSize_.height / 7.5f / height);
    // Half the scaled width as x puts the left side flush with the window's edge. This needs the
    // scale set just above.
    button->setPosition(PointF(button->getContentSize().width * button->getScaleX() / 2.0f, static_cast<float>(y)));
    button->setOpacity(102);
    return button;
}

Button* TessavonLayerBase::setupHandButton(int y) {
    Button* button = createHandButton(y);
    if (button != nullptr) addChild(button, 4);
    return button;
}

void TessavonLayerBase::addBackButton() {
    IconWithText* button = IconWithText::create()->init2(BoxedString::create(""), nullptr, 0.0f, PointF(), 5580,
                                                         TessavonColor::blackColor(), BoxedString::create("back"),
                                                         BoxedString::create("%s.png"));
    Sprite* icon = button->getIconSprite();
    // At a height of 768 this is 96 on tablets and 128 on phones, where the button takes a larger
    // share of the screen.
    const float target = isTablet() ? winSize_.height / 8.0f : winSize_.height / 6.0f;
    if (icon != nullptr && icon->getContentSize().height > 0.0f) {
        button->setOriginalIconScale(target / icon->getContentSize().height);
    }
    // Has to come before the position is worked out, since that reads the scale of the icon.
    button->resetScale();
    button->setTouchSelectorTarget(this);
    button->setTouchSelector(selector_void(TessavonLayerBase::onQuitClickedCallback));
    if (icon != nullptr) {
        const float width = icon->getContentSize().width * icon->getScaleX();
        const float height = icon->getContentSize().height * icon->getScaleY();
        // Three quarters of the icon's size from the corner, so the gap is one quarter: an icon of
        // 96 x 96 in a 768 high window is centred at (72, 696), 24 from each edge.
        button->setPosition(PointF(width * 3.0f / 4.0f, winSize_.height - height * 3.0f / 4.0f));
    }
    addChild(button, 10, kBackButtonTag);
}

SceneNode* TessavonLayerBase::getBackButton() { return getChildByTag(kBackButtonTag); }

void TessavonLayerBase::addExitButton(const PointF& position) {
    IconWithText* button = IconWithText::create()->init4(
        NSLocalizedString2("Exit"), FontUtil::headerFont(), static_cast<float>(FontUtil::mediumFontSize()), position,
        kBackButtonTag, TessavonColor::whiteColor(), TessavonColor::blackColor(), 2.0f, BoxedString::create("button4"),
        BoxedString::create("%s.png"));
    Sprite* icon = button->getIconSprite();
    // A twelfth of the height on tablets, a ninth on phones: 64 or about 85 at 768. An icon
    // without a height keeps the scale 1.
    const float target = isTablet() ? winSize_.height / 12.0f : winSize_.height / 9.0f;
    const float height = icon ? icon->getContentSize().height : 0.0f;
    button->updateIconScaleAndLabelScale(height > 0.0f ? target / height : 1.0f, 1.0f);
    button->setTouchSelectorTarget(this);
    button->setTouchSelector(selector_void(TessavonLayerBase::handleExitButtonClickedCallback));
    button->addToParentZ(this, 10);
}

SceneNode* TessavonLayerBase::getExitButton() { return getChildByTag(kPauseButtonTag); }

void TessavonLayerBase::hideHomeButton() {
    // The button is faded and not removed. Once its opacity has reached 0, onPauseClicked turns
    // its presses away.
    if (SceneNode* button = getExitButton()) button->runAction(TessavonFadeTo::create(0.5f, 0.0f));
}

bool TessavonLayerBase::handleExitButtonClicked() {
    // Lets a subclass take over: when this hook answers true, nothing below happens, not even the
    // sound.
    if (isExitButtonHandled()) return true;
    // Leaving the parent may drop the last reference to this layer while one of its methods is
    // still running.
    RefPtr<TessavonLayerBase> keep(this);
    util()->playBleep();
    removeFromParent(true);
    // The layer is removed in either case, but a scene is popped only if another one lies below
    // it.
    if (director()->getStackDepth() >= 2) director()->popScene();
    return true;
}

void TessavonLayerBase::handleExitButtonClickedCallback() { handleExitButtonClicked(); }

IconWithText* TessavonLayerBase::setupOkButton(const PointF& position) {
    IconWithText* button = IconWithText::create()->init1(
        NSLocalizedString2("Go!"), FontUtil::headerFont(), static_cast<float>(util()->unitToFontSize(0.3f)), position,
        kOkButtonTag, TessavonColor::blackColor(), BoxedString::create("turquoise_blue"), BoxedString::create("%s.webp"),
        PointF(0.0f, winSize_.height * 5.0f / 768.0f));
    Sprite* icon = button->getIconSprite();
    const float height = icon ? icon->getContentSize().height : 0.0f;
    // computeLabelScale makes the text fit the icon, and the factor then leaves some margin: a fit
    // of 0.75 becomes 0.6 on a tablet and 0.525 on a phone.
    const float labelScale = (isTablet() ? 0.8f : 0.7f) * computeLabelScale(button);
    button->updateIconScaleAndLabelScale(height > 0.0f ? winSize_.height * 0.125f / height : 1.0f, labelScale);
    if (TextLabel* label = button->getLabel()) label->setOpacity(191);
    button->setTouchSelector(selector_void(TessavonLayerBase::_dismissButtonClicked_));
    button->setTouchSelectorTarget(this);
    button->setArgument(button);
    button->addToParentZ(this, 1002);
    return button;
}

float TessavonLayerBase::computeLabelScale(IconWithText* button) {
    if (button == nullptr || button->getIconSprite() == nullptr || button->getLabel() == nullptr) return 1.0f;
    const float labelWidth = button->getLabel()->getContentSize().width;
    if (labelWidth <= 0.0f) return 1.0f;
    // Fits the label into 90 percent of the icon's width and never enlarges it. Both widths are
    // taken unscaled: an icon of 200 and a label of 240 give 180 / 240 = 0.75, while a label of
    // 100 stays at 1.
    return std::min(button->getIconSprite()->getContentSize().width * 0.9f / labelWidth, 1.0f);
}

// ---- background

void TessavonLayerBase::setupBackgroundMode(BoxedString* path, int mode) {
    Sprite* sprite = Sprite::create(path ? path->text() : std::string());
    // If the picture cannot be loaded, the background already in place stays.
    if (sprite == nullptr) return;
    setBackground(sprite);
    const SizeF size = sprite->getContentSize();
    if (size.width > 0.0f && size.height > 0.0f) {
        const float sx = winSize_.width / size.width;
        const float sy = winSize_.height / size.height;
        // For a 512 x 512 picture in a 1024 x 768 window, sx is 2 and sy is 1.5. Mode 2 covers the
        // window and may overhang (2), mode 3 stretches each axis (2 and 1.5), mode 4 shows the
        // whole picture (1.5) and mode 5 follows the width alone (2). Other modes keep the
        // picture's own size.
        switch (mode) {
            case 2: sprite->setScale(std::max(sx, sy)); break;
            case 3: sprite->setScale(sx, sy); break;
            case 4: sprite->setScale(std::min(sx, sy)); break;
            case 5: sprite->setScale(sx); break;
            default: break;
        }
    }
    addBackground();
}

void TessavonLayerBase::addBackground() {
    // Clears the child shown so far, which may be an earlier sprite or background_ itself. The
    // member's reference keeps background_ alive through this, so the method can be called
    // repeatedly.
    removeChildByTag(kBackgroundTag, true);
    if (background_ == nullptr) return;
    if (background_->getParent() != nullptr) background_->removeFromParent(true);
    background_->setTag(kBackgroundTag);
    addChild(background_, 0);
    background_->setPosition(PointF(winSize_.width / 2.0f, winSize_.height / 2.0f));
}

// ---- store page

void TessavonLayerBase::showStoreDialog(BoxedString* action, bool immediate) {
    showStoreDialog(action, util()->getAppIdentifier(), immediate);
}

void TessavonLayerBase::showStoreDialog(BoxedString* action, const std::string& appIdentifier, bool immediate) {
    CLSLOG("Initializing keys");
    const std::string name = action ? action->text() : std::string();
    // The action's name is the prefix of the gate's key and of the two event names: "RateUs" gives
    // "RateUsParentalGate", "RateUsAgeGateCleared" and "RateUsAgeGateFailed".
    const std::string gateKey = name + "ParentalGate";
    const std::string clearedKey = name + "AgeGateCleared";
    const std::string failedKey = name + "AgeGateFailed";
    util()->playBleep();
    logSetupEvent(name);
    CLSLOG("Initializing isActionRateUs");
    // Any action whose name contains "RateUs" counts, in exactly this spelling.
    const bool rateUs = name.find("RateUs") != std::string::npos;
    // The immediate form skips the gate and goes to the store at once; the sound and the setup
    // event have happened by then.
    if (immediate) {
        util()->takeThemToStoreForApp(appIdentifier, rateUs);
        return;
    }
    BaseParentalGateScene* gate = LayerBaseNeighbours::buildDefaultParentalGate();
    // Without a gate the store is not opened: the request ends here with touches on.
    if (gate == nullptr) {
        setUserInteractionEnabled(true);
        return;
    }
    CLSLOG("before setting up parental gate");
    // Touches go off before the gate is set up, so a second tap cannot ask for another one. Both
    // outcomes lead to onParentGateFinished, which by default switches them on again.
    setUserInteractionEnabled(false);
    // The outcome arrives later, so the callbacks hold the layer with a counted reference and can
    // call its hooks even if it has left the tree by then.
    RefPtr<TessavonLayerBase> self(this);
    gate->setupWithSuccessFailureOnBegin(
        BoxedString::create(gateKey),
        [self, gate, clearedKey, appIdentifier, rateUs](BoxedString*) {
            CLSLOG("Parental gate success");
            logSetupEvent(clearedKey);
            CLSLOG("Parental gate tracking completed");
            // The hook runs before the store opens, so the layer is back in its normal state when
            // the player returns from there.
            self->onParentGateFinished(gate);
            util()->takeThemToStoreForApp(appIdentifier, rateUs);
        },
        [self, gate, failedKey]() {
            logSetupEvent(failedKey);
            CLSLOG("Parental gate failed");
            self->onParentGateFinished(gate);
        },
        [self]() {
            CLSLOG("Parental gate starting");
            self->onBeginShowParentalGate();
        });
    // Over this layer's own scene: the running one may be on its way out
    // (a settings panel popped just before, as the multiplayer home does).
    Scene* scene = sceneOf(this);
    if (scene == nullptr) scene = director()->getRunningScene();
    if (scene != nullptr) {
        scene->addChild(gate, kParentalGateZ);
    } else {
        CLSLOG("No running scene to show the parental gate on");
        // The gate was not shown, so none of its callbacks will come to switch touches on again.
        setUserInteractionEnabled(true);
    }
}
