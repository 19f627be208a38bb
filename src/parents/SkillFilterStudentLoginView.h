#pragma once
#include <string>

#include "engine/Geometry.h"
#include "ui/TessavonLayerBase.h"

class BoxedInteger;
class BoxedString;
class Scene;
class SkillFilterDoneDelegate;

// The logged-in learner's review of grade and skills after a login: the
// curriculum skill filter over the whole window (tag 98766, without title or
// learner button) under the heading "Review Grade and Skills For <name>" and
// a "Go!" button. The filter writes every choice as it is made; "Go!" only
// closes the screen: it pops the running scene (when another is below) and
// then tells the delegate, which stays retained until the view leaves.
class SkillFilterStudentLoginView : public TessavonLayerBase {
public:
    static constexpr int kPageTag = 98766;
    static constexpr int kHeaderZ = 101;

    static Scene* scene(SkillFilterDoneDelegate* delegate);
    static SkillFilterStudentLoginView* buildSkillFilterStudentLoginViewLayer(SkillFilterDoneDelegate* delegate);
    static SkillFilterStudentLoginView* create();
    ~SkillFilterStudentLoginView() override;

    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "SkillFilterStudentLoginView"; }
    void _dismissButtonClicked_() override;

    virtual SkillFilterDoneDelegate* getDelegate() const { return delegate_; }
    // Retained (as a RefCounted) until the view leaves the scene graph.
    virtual void setDelegate(SkillFilterDoneDelegate* delegate);
    virtual void showView();
    virtual void addStudentNameHeader(const PointF& position);
    virtual PointF addDoneButton();
    virtual void initializeStudentInformation();
    virtual void onSkillFilterTabClicked();

    BoxedInteger* getStudentId() const { return studentId_; }
    BoxedString* getStudentLogin() const { return studentLogin_; }

    bool init() override;
    SkillFilterStudentLoginView() = default;

private:
    BoxedInteger* studentId_ = nullptr;    // retained
    BoxedString* studentLogin_ = nullptr;  // retained
    SkillFilterDoneDelegate* delegate_ = nullptr;
};
