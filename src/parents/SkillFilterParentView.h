#pragma once
#include <cstdint>
#include <string>

#include "parents/BaseSkillView.h"

class ControlSwitch;
class GradientLayer;
class RefDictionary;
class ReportDetailData;
class SkillFilterUpdateData;

// The curriculum skill filter: for one learner, inside the page's scroll
// view, the grade buttons, one switch per result type of the learner, and a
// panel (tag 502) with a master switch "Toggle All Skills" (tag 400) over
// one switch per topic and per skill (tag 500 + 100 x topic + row, the topic
// row being row 0). The result types (tag 1000 + the learner's
// StudentResultTypes id) and the grade are written at once; every skill,
// topic or master switch hands one update to the store's background skill
// update. A grade change switches exactly the new grade's skills on; while
// one is being applied (settings key "studentGradeChangedSuccessfully") a
// second choice is refused and the stored grade shown again. A topic of more
// than 99 skills gets no switches (one log line): its tags would run into
// the next topic's.
class SkillFilterParentView : public BaseSkillView {
public:
    static constexpr int kPanelTag = 502;
    static constexpr int kGradeViewTag = 7654;
    static constexpr int kMasterTag = 400;
    static constexpr int kFirstTopicTag = 500;
    static constexpr int kTopicTagStep = 100;
    static constexpr int kResultTypeTagBase = 1000;
    static constexpr int kMostSkillsOfATopic = 99;
    static constexpr const char* kGradeLock = "studentGradeChangedSuccessfully";
    static constexpr const char* kGradeChanged = "studentGradeChanged";

    static SkillFilterParentView* create();
    ~SkillFilterParentView() override;

    // ---- node and base overrides
    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "SkillFilterParentView"; }
    BoxedString* getTrackerAction() override;
    float getViewHeightForWithSections(StudentModel* student, RefArray* sections) override;
    BoxedString* getPageThinFont() override;
    float getSwitchOffset() override { return 0.0f; }

    virtual void addResultTypes();
    virtual void addStudentResultTypesViewCurrentYPositionStudentIdWithXOffset(BoxedInteger* studentId);
    using BaseSkillView::addStudentResultTypesViewCurrentYPositionStudentIdWithXOffset;
    virtual void addGrades();
    // The grade view's choice (a BoxedInteger grade id).
    virtual void studentGradeChanged(RefCounted* gradeId);
    // The end of a skill update; releases the grade lock once the grade
    // change's own update has completed. Called with null while the page is
    // built, it clears a lock left from an earlier run.
    virtual void studentGradeChangedSuccessfully(RefCounted* object);
    virtual GradientLayer* getSkillToggleFrom(RefArray* rows);
    virtual void buildTopicVsSkillDictionary(RefArray* rows);
    virtual void switchChanged(RefCounted* sender);
    virtual SkillFilterUpdateData* performActionsOnSwitchChangedIsMainQueue(ControlSwitch* control);
    virtual void updateMasterSwitchIfRequired();
    virtual RefArray* getImpactedReportDetailsFor(int tag);
    virtual SceneNode* getSkillToggleViewReportDetailDataWithTagWithIndex(float y, ReportDetailData* row, int baseTag,
                                                                          int index);
    virtual RefArray* getUniqueOrderedTopicNames(RefArray* rows);
    virtual TextLabel* getSkillNameView(ReportDetailData* row);
    virtual ControlSwitch* getSkillSwitchTagIndexSkillNameLabel(int tag, ReportDetailData* row, TextLabel* label);
    virtual ColorRgb getSkillColorFor(ReportDetailData* row);

    RefDictionary* getTopicTable() const { return topicTable_; }
    RefDictionary* getTagTable() const { return tagTable_; }
    RefDictionary* getSkillSwitchTags() const { return skillSwitchTags_; }
    float getXMargin() const { return xMargin_; }

    SkillFilterParentView() = default;

private:
    void releaseTables();
    // The row of a skill or topic switch's tag: the checked element of its
    // topic's array (null past its end or for an unknown topic).
    ReportDetailData* rowOfTag(int tag) const;
    RefArray* topicArrayOfTag(int tag) const;
    SceneNode* panel() const;
    void handOver(RefArray* updates);

    RefDictionary* topicTable_ = nullptr;       // retained
    RefDictionary* tagTable_ = nullptr;         // retained
    RefDictionary* skillSwitchTags_ = nullptr;  // retained
    float xMargin_ = 0.0f;
    // The hand-over of the grade change being applied, 0 when none.
    std::uint64_t gradeChangeHandOver_ = 0;
};
