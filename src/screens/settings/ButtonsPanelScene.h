#pragma once
#include <string>

#include "screens/settings/ButtonsPanelDirection.h"
#include "screens/settings/ButtonsPanelMode.h"
#include "ui/TessavonLayerBase.h"

class Button;

// One full-screen panel of image buttons over a frosted background: the
// in-game pause menu (mode 0: Resume, Restart, Exit, Music, Sound) or the
// home screens' settings (mode 1: Music, Sound and a small Exit at the top
// right). It does no work of its own: every button calls its creator's
// handler on the target with the button as sender. The Music and Sound
// toggles show the audio switches' state (their off image while off). The
// background music pauses while the panel is in the scene graph, and the
// Music and Sound labels follow a language change.
//
// The target is retained until the panel goes: a board's restart frees its
// controls layer while that layer's pause menu waits on the covered scene,
// to show again when the scene comes back. A target that holds the panel
// lets it go when it leaves the scene graph (a layer removes its children on
// exit), so the two never keep each other alive. Tags: the
// button container 2000; Resume 1002, Restart 1003, Exit 1004, Music 1005,
// Sound 1006; each label its button's tag + 90.
class ButtonsPanelScene : public TessavonLayerBase {
public:
    static constexpr int kContainerTag = 2000;
    static constexpr int kResumeTag = 1002;
    static constexpr int kRestartTag = 1003;
    static constexpr int kExitTag = 1004;
    static constexpr int kMusicTag = 1005;
    static constexpr int kSoundTag = 1006;
    static constexpr int kHintsTag = 1009;
    static constexpr int kLabelTagOffset = 90;

    static ButtonsPanelScene* create();
    ~ButtonsPanelScene() override;

    virtual SelectorObject getResumeSelector() const { return resume_; }
    virtual void setResumeSelector(SelectorObject selector) { resume_ = selector; }
    virtual SelectorObject getQuitSelector() const { return quit_; }
    virtual void setQuitSelector(SelectorObject selector) { quit_ = selector; }
    virtual SelectorObject getRestartSelector() const { return restart_; }
    virtual void setRestartSelector(SelectorObject selector) { restart_ = selector; }
    virtual SelectorObject getSoundSelector() const { return sound_; }
    virtual void setSoundSelector(SelectorObject selector) { sound_ = selector; }
    virtual SelectorObject getMusicSelector() const { return music_; }
    virtual void setMusicSelector(SelectorObject selector) { music_ = selector; }
    virtual SelectorObject getHintsSelector() const { return hints_; }
    virtual void setHintsSelector(SelectorObject selector) { hints_ = selector; }
    virtual SelectorObject getRateUsSelector() const { return rateUs_; }
    virtual void setRateUsSelector(SelectorObject selector) { rateUs_ = selector; }
    virtual RefCounted* getTarget() const { return target_; }
    virtual void setTarget(RefCounted* target) { assignRetained(target_, target); }
    virtual ButtonsPanelMode getPanelMode() const { return panelMode_; }
    virtual void setPanelMode(ButtonsPanelMode mode) { panelMode_ = mode; }
    // Resume and restart empty.
    virtual void setupForHome(SelectorObject quit, SelectorObject sound, SelectorObject music, SelectorObject hints,
                              SelectorObject rateUs, RefCounted* target, ButtonsPanelMode mode);
    // Rate-us empty.
    virtual void setupForPauseMenu(SelectorObject resume, SelectorObject quit, SelectorObject restart,
                                   SelectorObject sound, SelectorObject music, SelectorObject hints, RefCounted* target,
                                   ButtonsPanelMode mode);

    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "ButtonsPanelScene"; }
    // Every touch that reaches the panel's own listener stops there.
    bool touchBeganWithEvent(Touch* touch, InputEvent* event) override;

    void setupButtonSelectors(SelectorObject resume, SelectorObject quit, SelectorObject restart, SelectorObject sound,
                              SelectorObject music, SelectorObject hints, SelectorObject rateUs, RefCounted* target,
                              ButtonsPanelMode mode);
    Button* createControlButton(int tag, const std::string& imageName, SelectorObject selector, Button* reference,
                                ButtonsPanelDirection direction, const std::string& labelKey, SceneNode* container);
    // As a control button, with the "%s off.png" image shown while `on` is false;
    // its click calls the wrapper on the panel.
    Button* createToggleButton(int tag, const std::string& imageName, bool on, SelectorObject selector,
                               Button* reference, ButtonsPanelDirection direction, const std::string& labelKey,
                               SelectorObject wrapper, SceneNode* container);
    PointF getPosition(Button* button, Button* reference, ButtonsPanelDirection direction) const;
    using SceneNode::getPosition;
    // Each shows its toggle in the switch's new state, then calls the handler.
    void musicSelectorWrapped(RefCounted* sender);
    void soundSelectorWrapped(RefCounted* sender);
    void hintsSelectorWrapped(RefCounted* sender);
    // The container's child with that tag shows the state's image; then
    // target->selector(child).
    void performWrappedSelectorSel(int tag, SelectorObject selector, bool on);
    void changeButtonsLocaleOnChangeLanguage(RefCounted* object);

    ButtonsPanelScene() = default;

private:
    void callTarget(SelectorObject selector, RefCounted* sender);
    SceneNode* getContainer() const { return getChildByTag(kContainerTag); }

    SelectorObject resume_ = nullptr;
    SelectorObject quit_ = nullptr;
    SelectorObject restart_ = nullptr;
    SelectorObject sound_ = nullptr;
    SelectorObject music_ = nullptr;
    SelectorObject hints_ = nullptr;
    SelectorObject rateUs_ = nullptr;
    RefCounted* target_ = nullptr;  // retained
    ButtonsPanelMode panelMode_ = kButtonsPanelPauseMenu;
};
