#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/SourceAppDetails.h"
#include "engine/Geometry.h"
#include "parents/SkillFilterDoneDelegate.h"
#include "screens/learners/SelectUserDelegate.h"
#include "ui/TessavonLayerBase.h"

class BoxedString;
class Doze;
class IconWithText;
class InputEvent;
class NumericParentalGateScene;
class RefArray;
class RefDictionary;
class Scene;
class StudentModel;
class Touch;
class Zodoz;

// The multiplayer edition's home: two heroes running, jumping and tumbling
// across the screen as mirror images, a welcome line for the logged-in
// learner, the mode icons ("Vs Computer" and, on tablets, "Split Screen"; a
// nearby match starts only from a sibling app's hand-over), the learner-choice, reports and settings icons, a privacy link
// behind the parental gate, the homes' background and a light. Every entry
// rebuilds the screen (also when a scene pushed over it pops), makes a
// default learner when the store has none and starts the mode a sibling app
// asked for; the exit empties it.
//
// Tags: 8888 the layer (named "Home" in its scene), 91 the learner icon, 5553
// "Vs Computer", 5562 "Split Screen", 0 the reports icon, 9999
// the privacy link, 5580 the settings icon. A home built with fade-in starts
// a process-wide 2.5 s fade-in that every home built meanwhile follows.
class HomeMultiplayer : public TessavonLayerBase, public SelectUserDelegate, public SkillFilterDoneDelegate {
public:
    static constexpr int kHomeTag = 8888;
    static constexpr const char* kHomeName = "Home";
    static constexpr int kPlayerIconTag = 91;
    static constexpr int kVsComputerTag = 5553;
    static constexpr int kSplitScreenTag = 5562;
    static constexpr int kReportsIconTag = 0;
    static constexpr int kPrivacyLinkTag = 9999;
    static constexpr int kSettingsIconTag = 5580;
    static constexpr int kSettingsPanelTag = 9000;
    static constexpr float kFadeInSeconds = 2.5f;

    static HomeMultiplayer* create();
    static Scene* scene();
    static Scene* scene(bool fadeIn);
    // The process-wide fade-in duration: 2.5 while a fade-in home is fresh, else 0.
    static float getFadeInDuration();

    HomeMultiplayer() = default;
    ~HomeMultiplayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "HomeMultiplayer"; }

    void actualStartPracticeMode();
    void actualStartMultiplayerNearbyMode();
    // A new retained dictionary {"EventName": "Parent Section Opened"}.
    static RefDictionary* getParentSectionProperties();
    bool onTouchBegan(Touch* touch, InputEvent* event);
    void onTouchEnded(Touch* touch, InputEvent* event);
    // The mode a sibling app asked for, started at once: split screen even
    // on a phone, a nearby match without the gate, else play against the
    // computer. Every entry calls it when such an app opened this one.
    void startSourceAppMode(tessavon::configuration::SourceAppGameMode mode);

    virtual void onAfterSettingsRefreshed(RefCounted* sender);
    virtual Doze* getDoze() const { return doze_; }
    virtual void setDoze(Doze* doze);
    virtual Zodoz* getDoze2() const { return doze2_; }
    virtual void setDoze2(Zodoz* doze);
    virtual void resetFadeInDuration(float ignored);
    virtual void buildMultiplayerDozeAnimations();
    virtual void addLights();
    virtual void addSetting(const PointF& reference);
    virtual void addPrivacyPolicyLink(const PointF& reference);
    virtual void onPrivacyPolicyButtonClicked();
    virtual void onQuitClicked(RefCounted* sender);
    virtual void removeButtonsPanel();
    virtual void onSettingsButtonClickedIsTouchStarted(RefCounted* sender);
    virtual void onRateUsClicked(RefCounted* sender);
    virtual void addWelcomeLabelOrPromptNewUser();
    virtual void addModeButtons();
    virtual void layoutButtons(RefArray* icons);
    virtual std::vector<PointF> getPositionsForIconCount(long count);
    virtual void addMultiplayerAppModeIcons();
    virtual IconWithText* createIcon(const std::string& labelKey, int tag, const std::string& iconName,
                                     float labelOffsetY, SelectorVoid selector);
    virtual void addModeButtonWithIconAndTouchSelectorTag(IconWithText* icon, const std::string& overlayFrameName,
                                                          SelectorVoid selector, int tag);
    virtual void addModeButtonWithIconAndTouchSelectorTag(IconWithText* icon, BoxedString* overlayFrameName,
                                                          SelectorVoid selector, int tag);
    virtual void practiceMode();
    virtual void multiPlayerNearbyMode();
    virtual void splitScreenMode();
    virtual void updateOpacityIfRequiredForWithLabelOpacityWithIconOpacity(IconWithText* icon, float labelOpacity,
                                                                          float iconOpacity);
    virtual void updateOpacityIfRequiredForWithOpacity(SceneNode* node, float opacity);
    virtual PointF addSelectPlayerImage();
    virtual void selectUserPopupIsTouchStarted(RefCounted* sender);
    virtual void selectUserPopup(RefCounted* sender);
    void studentSelected(StudentModel* student) override;
    void skillFilterDone() override {}
    bool studentSelectionCanceled() override { return true; }
    virtual PointF addReportsImageWithReference(const PointF& reference);
    virtual bool addOurAppsButton();
    virtual void showReportsIsTouchStarted(RefCounted* sender);
    virtual void onActualSettingsButtonClicked();

private:
    using GatePassed = std::function<void(HomeMultiplayer* home, NumericParentalGateScene* gate)>;
    using GateFailed = std::function<void(HomeMultiplayer* home, NumericParentalGateScene* gate)>;

    // The default gate over the running scene with the home's touches off
    // while it shows; a closed gate gives them back.
    void showParentalGate(const char* name, GatePassed passed, GateFailed failed);
    void addDefaultLearnerIfNone();
    void startSourceAppModeIfAny();
    void releaseHeroes();

    Doze* doze_ = nullptr;     // retained
    Zodoz* doze2_ = nullptr;   // retained
    bool fadeInPending_ = false;  // this home started the fade-in and has not ended it
};
