/*
 * Draws a learner's report as stacked sections that switch between a short and a long form.
 * getViewHeightForWithSections gets two row lists, one from the page's own builder and one from
 * DetailReportBuilder, and makes a node of each per standing. addWrappingLayer puts both nodes
 * into one button, and a click on it reaches toggleReportSection. The section tags rise from top
 * to bottom, and the toggle relies on that order to find what lies above.
 */
#include "parents/ReportParentView.h"

#include <algorithm>

#include "app/LocalizationSystem.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Button.h"
#include "engine/GradientLayer.h"
#include "engine/RefArray.h"
#include "engine/ScrollView.h"
#include "engine/TextLabel.h"
#include "parents/DetailReportBuilder.h"
#include "parents/ReportBuilder.h"
#include "parents/ReportDetailData.h"
#include "ui/FontUtil.h"

namespace {

// The total for both sides, scaled with the window height: 120 at 768, 240 at 1536. Callers halve
// it to get the left margin.
float sideMargins(float H) { return 120.0f * H / 768.0f; }

TextLabel* blackLabel(const std::string& text, float fontSize, const SizeF& dimensions) {
    TextLabel* label = TextLabel::create(text, FontUtil::headerFont()->text(), fontSize, dimensions);
    label->setTextColor(ColorRgba::BLACK);
    return label;
}

}  // namespace

ReportParentView* ReportParentView::create() { return makeAutoreleased<ReportParentView>(); }

ReportParentView::~ReportParentView() = default;

BoxedString* ReportParentView::getTrackerAction() { return BoxedString::create("Reporting"); }

BoxedString* ReportParentView::getNotStartedTitle() { return NSLocalizedString2("Not Started Yet"); }

void ReportParentView::onEnter() {
    BaseSkillView::onEnter();
    addStudentNameButton(NSLocalizedString2("Report For"));
    // The builder has to exist before the sections are made: without one the summary is empty, and
    // a section without a summary is dropped.
    resetReportBuilder();
    addSkillView();
}

void ReportParentView::onExit() {
    // Keeps the view alive until the cleanup is done, in case leaving the stage gives up the last
    // other reference.
    RefPtr<ReportParentView> keep(this);
    BaseSkillView::onExit();
    cleanupScrollView();
}

float ReportParentView::getViewHeightForWithSections(StudentModel* student, RefArray*) {
    const int skillFontSize = getFontSize();
    ReportBuilder* current = getReportBuilder();
    RefArray* summary =
        current ? current->getFormattedReportForWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySize(
                      student, FontUtil::smallFontSize(), skillFontSize, getReferenceHeaderSize(),
                      getReferenceSkillNameSize(), getReferenceAccuracySize())
                : RefArray::create();
    RefArray* detail = DetailReportBuilder::create()
                           ->getFormattedReportForWithHeaderFontSizeWithSkillFontSizeWithReferenceHeaderSizeWithReferenceSkillNameSizeWithReferenceAccuracySize(
                               student, FontUtil::smallFontSize(), skillFontSize, getReferenceHeaderSize(),
                               getReferenceSkillNameSize(), getReferenceAccuracySize());
    struct Section {
        StudentSkillState state;
        BoxedString* title;
        int tag;
    };
    // Stacked from the bottom of the content upwards.
    const Section sections[] = {
        {kStudentSkillStateNotStarted, getNotStartedTitle(), kNotStartedTag},
        {kStudentSkillStateStruggling, NSLocalizedString2("Struggling In"), kStrugglingTag},
        {kStudentSkillStateDoingWell, NSLocalizedString2("Doing Well In"), kDoingWellTag},
    };
    float height = 0.0f;
    for (const Section& section : sections) {
        SceneNode* shortForm = getSkillReporFromWithStateAndTitleAndLevel(summary, section.state, section.title, 2);
        SceneNode* longForm = getSkillReporFromWithStateAndTitleAndLevel(detail, section.state, section.title, 3);
        // The summary decides whether a section appears. A missing detail is allowed and merely
        // makes the section's click do nothing.
        if (shortForm == nullptr) continue;
        addWrappingLayer(getGradientFor(section.state), shortForm, longForm, height, section.tag);
        // Adds the short form alone, because the long one starts hidden; toggleReportSection
        // corrects the heights later.
        height += shortForm->getContentSize().height;
    }
    return height;
}

// The level argument is unnamed and has no effect; which rows appear depends on the list passed in
// and on the state.
SceneNode* ReportParentView::getSkillReporFromWithStateAndTitleAndLevel(RefArray* rows, StudentSkillState state,
                                                                       BoxedString* title, int) {
    std::vector<ReportDetailData*> kept;
    if (rows != nullptr) {
        for (RefCounted* object : *rows) {
            auto* row = dynamic_cast<ReportDetailData*>(object);
            if (row != nullptr && row->getStudentSkillState() == state) kept.push_back(row);
        }
    }
    if (kept.empty()) return nullptr;
    const float R = rowHeight();
    SceneNode* node = SceneNode::create();
    // Leaves room under the lowest row.
    float y = 1.5f * R + 10.0f;
    // Rows are placed from the last to the first because y grows upwards, so the first row ends up
    // on top.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        TextLabel* name = getSkillNameViewReportDetailData(y, *it);
        node->addChild(name);
        addAccuracyIfRequiredCurrentYPositionReportDetailData(node, y, *it);
        // With R = 40 and names 30 high, two rows stand at 70 and 140 and the title gets y = 210.
        y += R + name->getContentSize().height;
    }
    node->addChild(getTitleView(title, y));
    node->setPosition(PointF(0.0f, 0.0f));
    // A section is at least 4.5 rows high, which leaves space for a title beside few rows. With R
    // = 40, one row 30 high ends at y = 140, and the section becomes 180 high.
    node->setContentSize(SizeF(getWindowWidth() - sideMargins(getWindowHeight()), std::max(y, 4.5f * R)));
    node->setAnchorPoint(PointF(0.0f, 0.0f));
    return node;
}

TextLabel* ReportParentView::getTitleView(BoxedString* title, float y) {
    const float W = getWindowWidth();
    TextLabel* label = blackLabel(title ? title->text() : std::string(),
                                  static_cast<float>(FontUtil::mediumFontSize() - 1), SizeF(7.0f * W / 30.0f, 0.0f));
    // The anchor is the upper left corner, so a title that wraps within its width grows downwards
    // beside the rows.
    label->setPosition(PointF(W / 30.0f, y - 10.0f * getWindowHeight() / 768.0f));
    label->setAnchorPoint(PointF(0.0f, 1.0f));
    return label;
}

TextLabel* ReportParentView::getSkillNameViewReportDetailData(float y, ReportDetailData* row) {
    const float W = getWindowWidth();
    TextLabel* label = blackLabel(row->getLabel() ? row->getLabel()->text() : std::string(),
                                  static_cast<float>(row->getFontSize()), SizeF(W / 2.0f, 0.0f));
    // Indents by level: in a window 1000 wide a topic starts at 270 and a skill at 290.
    label->setPosition(PointF(W / 4.0f + (W / 50.0f) * static_cast<float>(row->getLevel() - 1), y));
    label->setAnchorPoint(PointF(0.0f, 0.0f));
    return label;
}

void ReportParentView::addAccuracyIfRequiredCurrentYPositionReportDetailData(SceneNode* node, float y,
                                                                            ReportDetailData* row) {
    if (node == nullptr || row == nullptr || row->getAccuracy() == nullptr) return;
    TextLabel* label = blackLabel(BoxedString::format("%d%%", row->getAccuracy()->getValue())->text(),
                                  static_cast<float>(row->getFontSize()), SizeF());
    label->setAnchorPoint(PointF(0.0f, 1.0f));
    // A tenth of the window in from the section's right edge: 1024 by 768 gives 1024 - 120 - 102.4
    // = 801.6.
    label->setPosition(PointF(getWindowWidth() - sideMargins(getWindowHeight()) - getWindowWidth() / 10.0f, y));
    node->addChild(label);
}

// Nests both forms in the gradient and the gradient in a button placed at height y. The button
// takes the summary's size, the form visible at first.
void ReportParentView::addWrappingLayer(SceneNode* gradient, SceneNode* summary, SceneNode* detail, float y, int tag) {
    summary->setTag(kSummaryTag);
    gradient->addChild(summary);
    if (detail != nullptr) {
        detail->setTag(kDetailTag);
        detail->setVisible(false);
        gradient->addChild(detail);
    }
    gradient->setContentSize(summary->getContentSize());
    gradient->setTag(kGradientTag);

    Button* button = Button::create(kSectionButtonImage);
    // Without a button nothing reaches the scroll view, though the caller still adds the section's
    // height.
    if (button == nullptr) return;
    button->setHighlighted(true);
    button->setZoomScale(0.0f);
    button->setPosition(PointF(sideMargins(getWindowHeight()) / 2.0f, y));
    gradient->setPosition(PointF(0.0f, 0.0f));
    button->addChild(gradient);
    button->setTouchEnabled(true);
    button->setScale9Enabled(true);
    button->setContentSize(summary->getContentSize());
    button->setAnchorPoint(PointF(0.0f, 0.0f));
    button->setTag(tag);
    // The nodes live as long as the button: they are its children.
    button->onClick([this, button, gradient, summary, detail](RefCounted*) {
        if (detail == nullptr) return;
        // The visible form tells the direction of the swap, so no separate open or closed flag has
        // to be kept in step.
        if (summary->isVisible()) {
            toggleReportSection(button, gradient, summary, detail);
        } else {
            toggleReportSection(button, gradient, detail, summary);
        }
    });
    getScrollView()->addChild(button);
}

void ReportParentView::toggleReportSection(Button* button, SceneNode* gradient, SceneNode* hide, SceneNode* show) {
    show->setVisible(true);
    hide->setVisible(false);
    // Positive when the section opens and negative when it closes. A summary of 180 and a detail
    // of 420 give 240, then -240, which brings the page back to where it was.
    const float d = show->getContentSize().height - hide->getContentSize().height;
    ScrollView* scroll = getScrollView();
    // Lower tags lie higher on the page. A tap on the not-started section (19242) moves 19241 and
    // 19240, while a tap on 19240 moves none. Sections that were left out are not found and are
    // passed over.
    for (int tag = button->getTag() - 1; tag >= kDoingWellTag; --tag) {
        if (SceneNode* above = scroll ? scroll->getChildByTag(tag) : nullptr) {
            above->setPositionY(above->getPositionY() + d);
        }
    }
    gradient->setContentSize(show->getContentSize());
    button->setContentSize(show->getContentSize());
    if (scroll != nullptr) {
        const SizeF inner = scroll->getInnerContainerSize();
        // The scrollable height changes by the same amount as the section, so the top sections
        // stay within reach.
        scroll->setInnerContainerSize(SizeF(inner.width, inner.height + d));
    }
}
