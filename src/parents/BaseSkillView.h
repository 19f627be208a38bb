#pragma once
#include <string>

#include "engine/Geometry.h"
#include "parents/StudentSkillState.h"
#include "ui/TessavonLayerBase.h"

class BoxedInteger;
class BoxedString;
class ControlSwitch;
class GradientLayer;
class RefArray;
class ReportBuilder;
class ScrollView;
class StudentModel;
class TextLabel;

// The base of the parents' skill pages (the curriculum skill filter and the
// progress report). Contract for hosts and subclasses:
//
// A host creates the page, calls the long initialiser with the learner, the
// centre and size of its own background and whether the page hides its
// title and learner button, tags it 98766 and adds it. The page then builds
// itself on entering: the title and learner button (unless hidden), a fresh
// report builder and one vertical scroll view (tag 98761) whose content a
// subclass places in `getViewHeightForWithSections`. A learner that is not
// in the store gives an empty scroll view and one log line.
//
// Sizes follow the window W x H taken at initialisation; R, the row height,
// is the height of the reference skill-name label. Leaving the page removes
// everything it built and lets go of the learner.
class BaseSkillView : public TessavonLayerBase {
public:
    static constexpr int kScrollViewTag = 98761;
    static constexpr int kStudentNameButtonTag = 2000;
    static constexpr int kTitleTag = 9876;
    static constexpr int kPageTag = 98766;
    static constexpr const char* kBleepSound = "Assets/audio/sounds/bleep.aac";

    ~BaseSkillView() override;
    bool init() override;

    // ---- node overrides
    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "BaseSkillView"; }

    virtual bool getIsAnySwitchOperated() const { return isAnySwitchOperated_; }
    virtual void setIsAnySwitchOperated(bool operated) { isAnySwitchOperated_ = operated; }
    // Retains the learner's id and login; answers true.
    virtual bool initWithStudentIdAndWithStudentLoginAndBackgroundPositionAndBackgroundContentSizeAndHideChangeStudentControl(
        BoxedInteger* studentId, BoxedString* studentLogin, const PointF& backgroundPosition,
        const SizeF& backgroundContentSize, bool hideChangeStudentControl);
    // The analytics action of the page; null on the base.
    virtual BoxedString* getTrackerAction() { return nullptr; }
    virtual void addStudentNameButton(BoxedString* title);
    virtual void resetReportBuilder();
    virtual void releaseReportBuilder();
    virtual void cleanupScrollView();
    virtual void initializeReferenceLabels();
    virtual int getFontSize();
    virtual GradientLayer* getGradientFor(StudentSkillState state);
    virtual void onHideNativeControls() {}
    virtual void onShowNativeControls() {}
    // A result-type switch: its row (entity id = tag - 1000) is written at once.
    virtual void resultTypeSwitchChanged(RefCounted* sender);
    virtual void addSkillView();
    virtual void addSkillViewWithStyle();
    // Places the page's content in the scroll view; answers its height.
    virtual float getViewHeightForWithSections(StudentModel* student, RefArray* sections);
    virtual void setupScrollViewForHeight(float height);
    virtual float getYOffset();
    virtual float getTopicMultiplicationFactor();
    virtual float getSkillMultiplicationFactor();
    // The learner's result types stacked upwards from y (which grows by one
    // topic spacing a row) at x.
    virtual void addStudentResultTypesViewCurrentYPositionStudentIdWithXOffset(SceneNode* node, float& y,
                                                                                BoxedInteger* studentId, float x);
    virtual SceneNode*
    getToggleViewWithLabelWithTagCurrentXPositionCurrentYPositionSwitchXOffsetSwitchSelectorWithIsOnWithIsEnabledWithThinFontWithLabelOffsetLabelWidth(
        BoxedString* text, int tag, float x, float y, float switchXOffset, SelectorObject selector, bool isOn,
        bool isEnabled, bool thinFont, float labelOffset, float labelWidth);
    virtual BoxedString* getPageThinFont();
    virtual TextLabel* getLabelXOffsetFontSizeItalicsLabelWidth(BoxedString* text, float x, float fontSize,
                                                               bool thinFont, float labelWidth);
    virtual ControlSwitch* getSwitchWithTagReferenceLabelXOffsetSwitchSelectorWithIsOnWithIsEnabled(
        int tag, SceneNode* label, float xOffset, SelectorObject selector, bool isOn, bool isEnabled);
    virtual float getSwitchOffset();
    // Every child of the switch's parent that is not a switch is dimmed when off.
    virtual void updateAlphaForIsEnabled(ControlSwitch* control, bool isEnabled);
    virtual TextLabel* createReportTypePrefix(BoxedString* title);
    // A summary builder after none or a detailed one, else a detailed one.
    virtual void toggleReportBuilder();
    virtual void showParentView();
    // The learner button's touch: at its start, the learner choice for the host.
    virtual void selectUserPopupIsTouchStarted(RefCounted* touchPhase);
    virtual bool isTablet();
    virtual ScrollView* getScrollView() const { return scrollView_; }

    // ---- what the page was given and measured
    BoxedInteger* getStudentId() const { return studentId_; }
    BoxedString* getStudentLogin() const { return studentLogin_; }
    const PointF& getBackgroundPosition() const { return backgroundPosition_; }
    const SizeF& getBackgroundContentSize() const { return backgroundContentSize_; }
    bool getHideChangeStudentControl() const { return hideChangeStudentControl_; }
    ReportBuilder* getReportBuilder() const { return reportBuilder_; }
    const SizeF& getReferenceHeaderSize() const { return referenceHeaderSize_; }
    const SizeF& getReferenceSkillNameSize() const { return referenceSkillNameSize_; }
    const SizeF& getReferenceAccuracySize() const { return referenceAccuracySize_; }
    float getLabelHeightFactor() const { return labelHeightFactor_; }
    void setLabelHeightFactor(float factor) { labelHeightFactor_ = factor; }
    // The row height R.
    float rowHeight() const { return referenceSkillNameSize_.height; }
    float getWindowWidth() const { return window_.width; }
    float getWindowHeight() const { return window_.height; }

    BaseSkillView() = default;

private:
    void releaseStudent();

    SizeF window_;
    BoxedInteger* studentId_ = nullptr;   // retained
    BoxedString* studentLogin_ = nullptr;  // retained
    PointF backgroundPosition_;
    SizeF backgroundContentSize_;
    ReportBuilder* reportBuilder_ = nullptr;  // retained (as its RefCounted side)
    ScrollView* scrollView_ = nullptr;        // retained
    SizeF referenceHeaderSize_;
    SizeF referenceSkillNameSize_;
    SizeF referenceAccuracySize_;
    float labelHeightFactor_ = 1.5f;
    bool hideChangeStudentControl_ = false;
    bool isAnySwitchOperated_ = false;
};
