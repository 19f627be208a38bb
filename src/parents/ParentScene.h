#pragma once
#include <string>

#include "engine/Geometry.h"
#include "screens/learners/SelectUserDelegate.h"
#include "ui/TessavonLayerBase.h"

class BaseSkillView;
class BoxedInteger;
class BoxedString;
class NumericParentalGateScene;
class Scene;
class TabbedPanel;

// The parents' area: a report background over the lower 684/768 of the
// window, a tab row with a back button in the band above it ("Report",
// "Curriculum", "Support") and one page at a time below (tag 98766). The
// support, printables and subscription pages open behind the default
// parental gate until one gate has been passed in this area.
//
// Life cycle: every entry rebuilds the background, the tab row and, on the
// next frame, the page of `tabToShow`; every exit removes them. The learner,
// the tab names and the gate flag stay for the layer's life, so coming back
// from the learner choice shows the same tab for the chosen learner. The
// area opens on the logged-in learner, else on the first learner of the
// store; with no learner at all it says so and goes back.
class ParentScene : public TessavonLayerBase, public SelectUserDelegate {
public:
    static constexpr int kPageTag = 98766;
    static constexpr int kBackgroundZ = 1;
    static constexpr int kTabbedPanelZ = 0;
    static constexpr int kPageZ = 3;
    static constexpr int kGateZ = 10000;
    static constexpr float kBackgroundHeightShare = 0.890625f;
    static constexpr float kTabbedPanelEnableDelay = 0.4f;
    static constexpr const char* kBackgroundImage = "Assets/image/tessavon/report/report_background.png";
    static constexpr const char* kTabImage = "Assets/image/tessavon/report/tab.png";
    static constexpr const char* kBackImage = "Assets/image/tessavon/report/back.png";

    // The area on its "Report" page.
    static Scene* scene();
    // The area on the page of that tab title (before localisation).
    static Scene* sceneWithSelectedIndex(const std::string& tabTitle);
    static ParentScene* create();
    ~ParentScene() override;

    virtual void showView();
    virtual void initializeStudentInformation();
    virtual void addMenuButtons();
    virtual void onFeedbackTabClicked(RefCounted* sender);
    virtual void onConnectTabClicked(RefCounted* sender);
    using TessavonLayerBase::disableTouches;
    virtual void disableTouches();
    virtual void enableTouches();
    // The layer's touch handling and the tab row's.
    virtual void setTouches(bool on);
    virtual void actualShowFeedbackAfterAgeGate();
    virtual void actualShowContactUsAfterAgeGate();
    virtual void onSkillFilterTabClicked(RefCounted* sender);
    virtual void onReportTabClicked(RefCounted* sender);
    virtual void setupBackground();
    // Acts as a touch begins (phase 1); no control of the area is bound to it.
    virtual void onRateUsInParentsSectionButtonClickedIsTouchStarted(RefCounted* sender, RefCounted* touchPhase);
    // The tab row's touches back, and the shown page's tab chosen, 0.4 s later.
    virtual void enableTabbedPanel();
    virtual void actualEnableTabbedPanel();
    virtual bool isTablet();
    void studentSelected(StudentModel* student) override;
    bool studentSelectionCanceled() override;
    virtual void onPrintablesTabClicked(RefCounted* sender);
    virtual void actualShowPrintablesAfterAgeGate();

    void onEnter() override;
    void onExit() override;
    void onBeginShowParentalGate() override;
    void onParentGateFinished(BaseParentalGateScene* gate) override;
    // Only while the area takes touches.
    bool handleExitButtonClicked() override;
    std::string className() const override { return "ParentScene"; }

    BoxedInteger* getStudentId() const { return studentId_; }
    BoxedString* getStudentLogin() const { return studentLogin_; }
    const PointF& getBackgroundPosition() const { return backgroundPosition_; }
    const SizeF& getBackgroundContentSize() const { return backgroundContentSize_; }
    const std::string& getCurrentTabName() const { return currentTabName_; }
    const std::string& getTabToShow() const { return tabToShow_; }
    bool getAgeGateCleared() const { return ageGateCleared_; }
    TabbedPanel* getTabbedPanel() const;

    bool init() override;
    ParentScene() = default;

private:
    // What differs between the gated pages.
    struct GatedPage {
        const char* gateName;
        const char* clearedEvent;
        const char* failedEvent;
        void (ParentScene::*show)();
    };
    void openGatedPage(const GatedPage& page);
    void showUngatedPage(const char* tabTitle, BaseSkillView* page);
    void showGatedPage(const char* tabTitle, TessavonLayerBase* page);
    void goBack();

    BoxedInteger* studentId_ = nullptr;    // retained
    BoxedString* studentLogin_ = nullptr;  // retained
    PointF backgroundPosition_;
    SizeF backgroundContentSize_;
    std::string currentTabName_;
    std::string tabToShow_;
    bool ageGateCleared_ = false;
};
