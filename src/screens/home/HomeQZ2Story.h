#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "parents/SkillFilterDoneDelegate.h"
#include "ui/TessavonLayerBase.h"

class IconWithText;
class InputEvent;
class NumericParentalGateScene;
class RefArray;
class RefDictionary;
class Scene;
class StudentModel;
class Touch;

// The story edition's home: the title, a welcome line for the logged-in
// learner, the play button that enters the story, the learner, reports and
// settings buttons, a privacy link behind the parental gate, the homes'
// background, a light and two monsters. The screen is rebuilt on every entry
// (also when a scene pushed over it pops) and emptied on exit. With no
// learner at all it makes a default learner and sends it to its skill filter.
//
// Tags: 8888 the layer (named "Home" in its scene), 9999 the privacy link,
// 91 the learner button, 5544 the play button, 5580 the settings button, 0
// the reports button. A home built with fade-in starts a process-wide 2.5 s
// fade-in that every home built meanwhile follows.
class HomeQZ2Story : public TessavonLayerBase, public SkillFilterDoneDelegate {
public:
    static constexpr int kHomeTag = 8888;
    static constexpr const char* kHomeName = "Home";
    static constexpr int kPrivacyLinkTag = 9999;
    static constexpr int kPlayerButtonTag = 91;
    static constexpr int kPlayButtonTag = 5544;
    static constexpr int kSettingsButtonTag = 5580;
    static constexpr int kReportsButtonTag = 0;
    static constexpr float kFadeInSeconds = 2.5f;

    static Scene* scene(bool fadeIn = false);
    static HomeQZ2Story* create();
    // The process-wide fade-in duration: 2.5 while a fade-in home is fresh, else 0.
    static float getFadeInDuration();

    HomeQZ2Story() = default;
    ~HomeQZ2Story() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "HomeQZ2Story"; }

    virtual void onAfterSettingsRefreshed(RefCounted* ignored);
    virtual void resetFadeInDuration(float ignored);
    virtual void addLights();
    virtual void addSetting(const PointF& reference);
    virtual void addPrivacyPolicyLink(const PointF& reference);
    virtual void onPrivacyPolicyButtonClicked();
    virtual void onSettingsButtonClickedIsTouchStarted(RefCounted* pressed);
    virtual void addWelcomeLabelOrPromptNewUser();
    virtual void addModeButtons();
    virtual void layoutButtons(RefArray* buttons);
    virtual std::vector<PointF> getPositionsForIconCount(long count);
    virtual void addStoryAppModeIcons();
    virtual IconWithText* createIcon(const std::string& label, int tag, const std::string& overlay,
                                     float overlayYOffset, SelectorVoid selector, const std::string& background,
                                     float factor);
    virtual void addModeButtonWithIconAndTouchSelectorTag(IconWithText* button, const std::string& iconName,
                                                          SelectorVoid selector, int tag, float scale);
    virtual void addModeButtonWithIconAndTouchSelectorTag(IconWithText* button, BoxedString* iconName,
                                                          SelectorVoid selector, int tag, float scale);
    virtual void storyMode();
    virtual void startStoryMode(RefCounted* value);
    virtual void updateOpacityIfRequiredForWithLabelOpacityWithIconOpacity(IconWithText* button, float labelOpacity,
                                                                          float iconOpacity);
    virtual void updateOpacityIfRequiredForWithOpacity(SceneNode* node, float opacity);
    virtual PointF addSelectPlayerImage();
    virtual void selectUserPopupIsTouchStarted(RefCounted* pressed);
    virtual void selectUserPopup(RefCounted* value);
    void skillFilterDone() override {}
    virtual void addReportsImageWithReference(const PointF& reference);
    virtual bool addOurAppsButton();
    virtual void showReportsIsTouchStarted(RefCounted* pressed);
    virtual void onActualSettingsButtonClicked();

    void addCharacters();
    void studentSelected(StudentModel* student);
    void onAfterStudentSelected();
    bool onTouchBegan(Touch* touch, InputEvent* event);
    void onTouchEnded(Touch* touch, InputEvent* event);
    void onReportsButtonClicked();
    static RefDictionary* getParentSectionProperties();

    bool getIsNewStudent() const { return isNewStudent_; }

private:
    using GatePassed = std::function<void(HomeQZ2Story* home, NumericParentalGateScene* gate)>;

    // The bleep and the default gate over the running scene; a failed gate
    // only gives the home its touches back, a passed one is the caller's.
    void showParentalGate(const char* name, GatePassed passed);
    // The default learner of an empty learner table, logged in; answers
    // whether its skill filter was pushed.
    bool addDefaultLearner();
    void buildScreen();
    // Logs the learner in and pushes its skill filter; answers whether one was pushed.
    bool logInAndFilter(StudentModel* learner);
    bool pushSkillFilter();

    bool isNewStudent_ = false;
    bool fadeInPending_ = false;  // this home started the fade-in and has not ended it
    float settingsIconSize_ = 0.0f;
};
