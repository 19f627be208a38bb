#pragma once
#include <string>

#include "parents/BaseSkillView.h"

class Button;
class ReportDetailData;

// The progress report page: for one learner, from top to bottom, the skills
// the learner does well in, struggles in and has not started, each a section
// button (tags 19240, 19241, 19242) over a coloured panel (38292) that holds
// a summary (19233: one line per topic) and, hidden, the detail (19234: topic
// lines and one line per skill with its accuracy). A tap on a section swaps
// the two and moves the sections above it by the difference in height. A
// section without skills is left out.
class ReportParentView : public BaseSkillView {
public:
    static constexpr int kDoingWellTag = 19240;
    static constexpr int kStrugglingTag = 19241;
    static constexpr int kNotStartedTag = 19242;
    static constexpr int kSummaryTag = 19233;
    static constexpr int kDetailTag = 19234;
    static constexpr int kGradientTag = 38292;
    static constexpr const char* kSectionButtonImage = "Assets/image/tessavon/controls/button.png";

    static ReportParentView* create();
    ~ReportParentView() override;

    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "ReportParentView"; }
    BoxedString* getTrackerAction() override;
    float getViewHeightForWithSections(StudentModel* student, RefArray* sections) override;

    // The rows of one standing as a section node, or null when there are none.
    virtual SceneNode* getSkillReporFromWithStateAndTitleAndLevel(RefArray* rows, StudentSkillState state,
                                                                  BoxedString* title, int level);
    virtual BoxedString* getNotStartedTitle();
    virtual TextLabel* getTitleView(BoxedString* title, float y);
    virtual TextLabel* getSkillNameViewReportDetailData(float y, ReportDetailData* row);
    virtual void addAccuracyIfRequiredCurrentYPositionReportDetailData(SceneNode* node, float y, ReportDetailData* row);

    void addWrappingLayer(SceneNode* gradient, SceneNode* summary, SceneNode* detail, float y, int tag);
    void toggleReportSection(Button* button, SceneNode* gradient, SceneNode* hide, SceneNode* show);

    ReportParentView() = default;
};
