#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/SceneNode.h"

class BaseParentalGateScene;
class BoxedString;
class Button;
class IconWithText;
class InputEvent;
class RefArray;
class Sprite;
class TextLabel;
class Touch;
class TouchListener;

// The base of every screen, layer and pop-up. Contract for subclasses:
//
// Created two-phase (construct, `init`, autorelease); a subclass's `init`
// calls the base first, then builds its children. `init` takes the window
// size in landscape (width the larger side), which every size and place of
// the base follows. `onEnter` / `onExit` overrides call the base first.
// A layer is used for one stay in the scene graph: `onExit` removes every
// child, listener, timer and array, and a new entry starts empty.
//
// Touches: the layer's own listener (on while user interaction is on) has
// the fixed priority 30 and swallows only the touches `touchBeganWithEvent`
// claims, which the base never does. `disableTouches` switches off the touch
// handling of a whole subtree (layers, icon widgets, engine buttons) and
// `reEnableDisabledTouches` switches back on exactly what it switched off.
//
// Sizes: the standard buttons follow the window height H, with a tablet
// variant. Button actions start with the bleep.
//
// Child tags: 393925 activity indicator, 1001 pause button, 1004 hand
// button, 400 back or exit button, 999 OK button, 90909081 background; on
// the parent -123 the flash box; on the running scene 9000 the pause menu
// ("PauseMenu") and 1000 / 1001 the split-screen halves.
class TessavonLayerBase : public SceneNode {
public:
    static constexpr int kActivityIndicatorTag = 393925;
    static constexpr int kFlashBoxTag = -123;
    static constexpr int kFlashMessageTag = 584932;
    static constexpr int kLeftGameLayerTag = 1000;
    static constexpr int kRightGameLayerTag = 1001;
    static constexpr int kPauseMenuTag = 9000;
    static constexpr int kPauseButtonTag = 1001;
    static constexpr int kBackButtonTag = 400;
    static constexpr int kHandButtonTag = 1004;
    static constexpr int kOkButtonTag = 999;
    static constexpr int kBackgroundTag = 90909081;
    static constexpr int kTouchPriority = 30;
    static constexpr float kFlashMessageSeconds = 5.0f;

    static TessavonLayerBase* create();
    ~TessavonLayerBase() override;

    // ---- node overrides
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // The node's own initialisation, then `__init`; answers that initialisation's result.
    bool init() override;

    // ---- backgrounds
    virtual Sprite* getBackground() const { return background_; }
    virtual void setBackground(Sprite* background);
    virtual Sprite* getPlaybg() const { return playbg_; }
    virtual void setPlaybg(Sprite* background);

    // ---- sizes
    // 0.5 on a phone when asked for, 2.0 on a tablet when not, else 1.0.
    virtual float preferredContentScale(bool phoneHalf);
    virtual int topOverhead();
    virtual int bottomOverhead();

    // ---- standard buttons and background
    // Modes: 2 fill, 3 stretch, 4 fit, 5 fit width; others leave the image unscaled.
    virtual void setupBackgroundMode(BoxedString* path, int mode);
    virtual Button* setupPauseButton();
    virtual Button* setupHandButton(int y);
    virtual bool shouldPauseImmediately() { return true; }
    virtual void hideHomeButton();
    virtual SceneNode* getExitButton();
    virtual SceneNode* getBackButton();
    // Called just before the pause menu opens.
    virtual void removeUIViewControls() {}
    virtual void addBackButton();
    virtual void onRestartClicked(RefCounted* sender);
    virtual void onResumeClicked(RefCounted* sender);
    // This app's store page (its rating page when the action holds "RateUs"):
    // at once when immediate, else behind the default parental gate, shown
    // over this layer's scene (the running one for a layer in none).
    virtual void showStoreDialog(BoxedString* action, bool immediate);
    virtual void showStoreDialog(BoxedString* action, const std::string& appIdentifier, bool immediate);
    virtual void onBeginShowParentalGate();
    virtual void onParentGateFinished(BaseParentalGateScene* gate);
    virtual bool handleExitButtonClicked();
    virtual void handleExitButtonClickedCallback();
    // A subclass answers true when it has handled the exit itself.
    virtual bool isExitButtonHandled() { return false; }
    // The pause button's touch callback; acts only as a touch begins.
    virtual void onPauseClicked(RefCounted* sender, int touchPhase);
    virtual void addBackground();

    // ---- sounds and music
    virtual void playSound(BoxedString* file);
    virtual void playHomeMusic();
    virtual void playBackgroundMusic(BoxedString* file);
    // Remembered in the session first, so the music switch can start it again.
    virtual void playBackgroundMusicImmediate(BoxedString* file, bool immediate);
    virtual void stopBackgroundMusic();
    // The intro music plays once however many screens ask for it.
    virtual void playIntroMusic();
    virtual void stopIntroMusic();
    virtual void shufflePlayBackgroundMusic();

    virtual void addExitButton(const PointF& position);
    virtual void onQuitClicked(RefCounted* sender, int touchPhase);
    virtual void onQuitClickedRef(RefCounted* sender);
    // Resumes the director, then 0.01 s later pops the scene, or replaces it
    // with the home screen when it is the only one.
    virtual void onQuitClickedCallback();

    // ---- touch switching
    virtual void disableTouches(SceneNode* node);
    virtual void reEnableDisabledTouches();
    // Leaves the node unchanged.
    virtual void setMinimumTouchSizeForTo(SceneNode* /*node*/, float /*size*/) {}

    // ---- effect flags and arrays
    virtual bool getIsEffectFlagDirty() const { return isEffectFlagDirty_; }
    virtual void setIsEffectFlagDirty(bool dirty) { isEffectFlagDirty_ = dirty; }
    virtual bool getIsEffectEnabled() const { return isEffectEnabled_; }
    virtual void setIsEffectEnabled(bool enabled) { isEffectEnabled_ = enabled; }
    virtual RefArray* getFloatingSprites() const { return floatingSprites_; }
    virtual void setFloatingSprites(RefArray* sprites);
    virtual RefArray* getFlashSprites() const { return flashSprites_; }
    virtual void setFlashSprites(RefArray* sprites);
    virtual RefArray* getPopupCtrls() const { return popupCtrls_; }
    virtual void setPopupCtrls(RefArray* controls);

    virtual void _dismissButtonClicked_2(RefCounted* /*sender*/, int /*touchPhase*/) {}
    // The OK button's touch selector; subclasses close their pop-up here.
    virtual void _dismissButtonClicked_() {}
    virtual bool initGameSender(bool /*firstTime*/, SceneNode* /*sender*/) { return true; }
    // Shows the node in the flash box with a "Tap to Continue" line, both on
    // this layer's parent, for 5 s. A new message replaces the one shown.
    // Mode 4 (two players on one device) leaves the placing to
    // `scaleFlashMessageAndTapToContinue`.
    virtual void flashMsgAndMode(SceneNode* message, int mode);
    virtual void __callGameInit4FirstTime();
    virtual void clearfloatingSprites();
    virtual RefArray* getNonChildNodesToEnableDisableEffects();
    virtual void updateEffectEnabled(bool enabled);
    // Scales the background over the window at the position (z 1001), then
    // pins the controls over a full-window mask that closes them on a touch.
    virtual Sprite* addPopupContainerCtrlsPositionButtonPositionBackgroundSprite(RefArray* controls,
                                                                                const PointF& position,
                                                                                const PointF& buttonPosition,
                                                                                Sprite* background);
    virtual float computeLabelScale(IconWithText* button);
    virtual IconWithText* setupOkButton(const PointF& position);
    // The mask's touch callback: closes the pinned pop-up as a touch begins.
    virtual void _helpOk_(RefCounted* sender, int touchPhase);
    virtual void scaleFlashMessageAndTapToContinue(IconWithText* /*box*/, TextLabel* /*line*/) {}
    // Resumes the director (a caller may have paused it for the message).
    virtual void removeFlashMessage();
    virtual void setUserInteractionEnabled(bool enabled);
    virtual bool getUserInteractionEnabled() const { return userInteractionEnabled_; }
    virtual std::string className() const { return "TessavonLayerBase"; }
    virtual void __init();
    virtual SizeF contentSize() const { return winSize_; }
    virtual void refreshAudioSettings();
    virtual Button* createPauseButton();
    virtual Button* createHandButton(int y);
    virtual void toggleMusicStatus(RefCounted* /*sender*/, int /*touchPhase*/) {}
    virtual void onSoundClicked(RefCounted* sender);
    virtual void onMusicClicked(RefCounted* sender);
    virtual void onHintsClicked(RefCounted* sender);
    virtual void pinPopupContents2BackgroundButtonPosition(RefArray* controls, const PointF& buttonPosition);
    // The selector runs on this layer after the delay (0: after this frame),
    // unless the layer leaves the scene graph first.
    virtual void performSelectorWithObjectAfterDelay(SelectorObject selector, RefCounted* object, float delay);
    virtual void performSelectorWithObjectAfterDelay(SelectorVoid selector, float delay);
    virtual SizeF getSzWin() const { return winSize_; }
    virtual bool touchBeganWithEvent(Touch* /*touch*/, InputEvent* /*event*/) { return false; }
    virtual void touchEndedWithEvent(Touch* /*touch*/, InputEvent* /*event*/) {}
    virtual void touchMovedWithEvent(Touch* /*touch*/, InputEvent* /*event*/) {}
    virtual void createActivityIndicator();
    virtual void removeActivityIndicator();
    // Removes the running scene's split-screen halves (tags 1000 and 1001).
    virtual void removeGameLayer();
    virtual Button* intantiateBackButton();
    virtual void quitClickedOnRootScene() {}

    // Builds the pause menu on the running scene.
    void onActualPauseClicked();
    void removeListenerIfAlreadyRegistered();

    // The nodes `disableTouches` switched off (null outside the scene graph).
    RefArray* getTouchDisabledNodes() const { return touchDisabledNodes_; }
    IconWithText* getFlashBox() const { return flashBox_; }

    TessavonLayerBase() = default;

protected:
    // The window size may be set by a subclass that lives in part of it.
    void setSzWin(const SizeF& size) { winSize_ = size; }

private:
    void quitStep();

    RefArray* touchDisabledNodes_ = nullptr;  // retained
    IconWithText* flashBox_ = nullptr;        // retained
    TouchListener* touchListener_ = nullptr;  // retained
    bool userInteractionEnabled_ = false;
    SizeF winSize_;
    Sprite* background_ = nullptr;  // retained
    Sprite* playbg_ = nullptr;      // retained
    bool isEffectFlagDirty_ = false;
    bool isEffectEnabled_ = false;
    RefArray* floatingSprites_ = nullptr;  // retained
    RefArray* flashSprites_ = nullptr;     // retained
    RefArray* popupCtrls_ = nullptr;       // retained
};
