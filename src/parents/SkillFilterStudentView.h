#pragma once
#include <string>

#include "engine/Geometry.h"
#include "ui/TessavonLayerBase.h"

class BoxedInteger;
class BoxedString;
class Button;

// The logged-in learner's skill filter over a running game: the curriculum
// skill filter (tag 98766) under the heading "Skills For <name>" (98780) and
// a back button (98770), over frosted glass (2323). The board's controls add
// it to the running scene (tag 9823, z 1000) and call `animateIn`: the page
// grows out of the controls' settings button (tag 4732 inside the controls
// layer, tag 9999) or, without one, out of the window's centre. The back
// button shrinks it into the same point, removes the view and then restarts
// the game when any switch or the grade was changed, else resumes the scene
// director. While the director is paused nothing animates, so the view then
// shows and closes at once.
class SkillFilterStudentView : public TessavonLayerBase {
public:
    static constexpr int kPageTag = 98766;
    static constexpr int kBackButtonTag = 98770;
    static constexpr int kNameHeaderTag = 98780;
    static constexpr int kFrostedBackgroundTag = 2323;
    static constexpr int kGameLayerTag = 8888;
    static constexpr int kControlsTag = 9999;
    static constexpr int kSettingsButtonTag = 4732;
    static constexpr int kContentZ = 101;
    static constexpr int kFrostedZ = 100;
    static constexpr float kInSeconds = 0.4f;
    static constexpr float kOutSeconds = 0.3f;

    static SkillFilterStudentView* create();
    ~SkillFilterStudentView() override;

    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "SkillFilterStudentView"; }

    virtual void animateIn(bool animated);
    virtual void showView();
    virtual void addStudentNameHeader(const PointF& position);
    virtual PointF addTextBackButton();
    virtual void onBack();
    virtual void initializeStudentInformation();
    virtual void onSkillFilterTabClicked();
    virtual bool isTablet();
    virtual void animateOut();
    virtual void reStartGame(bool changed);
    // Null when the parent holds no controls layer with a settings button.
    virtual SceneNode* getSettingsButton();
    void animateNodeOut(SceneNode* button, float duration, SceneNode* node);

    BoxedInteger* getStudentId() const { return studentId_; }
    BoxedString* getStudentLogin() const { return studentLogin_; }

    bool init() override;
    SkillFilterStudentView() = default;

private:
    // Where the page grows from and shrinks into, in this view's space.
    PointF settingsPoint();
    SceneNode* pageScrollView();
    bool anySwitchOperated();

    BoxedInteger* studentId_ = nullptr;    // retained
    BoxedString* studentLogin_ = nullptr;  // retained
};
