// The progress report page: the learner's skills in three sections (doing
// well, struggling, not started) with the figures of a recorded history, and
// each section switching between its summary and its detail.
#include <map>
#include <string>
#include <vector>

#include "SkillPagesFixture.h"
#include "engine/Button.h"
#include "engine/TextLabel.h"
#include "parents/ReportParentView.h"
#include "parents/StudentSkillReportDetail.h"
#include "support/LearnerHistory.h"

namespace {

using Report = ReportParentView;

// Reads the finished page back through its node tree and compares it with figures taken from the
// store by a separate query, so the report builders do not supply their own expected values.
class ReportPage : public SkillPagesFixture {
protected:
    // Thirty plays over the learner's first six skill types: the first five
    // end completed (85 %), the sixth in progress (40 %).
    void recordHistory() {
        // The tests call this before reportPage(), so that the page is built from the recorded
        // plays.
        SqlDatabase database = SQLDataStore::getDatabase();
        std::vector<int> taught = LearnerHistory::enabledSkillTypesOf(database, mia_);
        // The learner needs at least six enabled types here, since resize would fill a shorter
        // list with zero ids.
        taught.resize(6);
        LearnerHistory history;
        history.learners.push_back({mia_, taught});
        history.playsPerLearner = 30;
        history.writeTo(database);
    }

    Report* reportPage() { return skillPage<Report>(); }

    struct Expected {
        std::string name;
        int accuracy;
    };
    // Per standing, the skills with their whole-number averages, from the
    // store: over the started summaries, else 0 (not started).
    std::map<int, std::vector<Expected>> standingsFromTheStore() const {
        // A standing without skills has no key in the map, so the map's size tells how many
        // sections the page should show.
        std::map<int, std::vector<Expected>> standings;
        // Only started summaries enter the average: one started at 85 beside an unstarted one
        // gives 85, not 42. The cast cuts fractions, so 85 and 40 give 62. With nothing started
        // avg is null and coalesce makes it 0, which the standing rule reads as not started. The
        // outer filter leaves out skills for which the learner has no summary at all.
        SqlStatement rows = SQLDataStore::getDatabase().prepare(
            "select sk.name, coalesce((select cast(avg(s.accuracy) as integer) from StudentSkillSummaries s join "
            "SkillTypes st on s.skillTypeId = st.entityId where st.skillId = sk.entityId and s.studentId = ?1 and "
            "s.status in ('COMPLETED', 'IN_PROGRESS')), 0) from Skills sk where sk.entityId in (select st.skillId "
            "from StudentSkillSummaries s join SkillTypes st on s.skillTypeId = st.entityId where s.studentId = ?1)");
        // ?1 stands in both places of the query, so a single bound value fills both.
        rows << mia_;
        rows.forEachRow([&standings](const SqlRow& row) {
            const int accuracy = row.getInt(1);
            standings[StudentSkillReportDetail::computeStateFromAccuracy(accuracy)].push_back({row.getText(0), accuracy});
        });
        return standings;
    }

    // Walks from the scroll view to the section's button, its gradient and then the summary or
    // detail form. A section that was not built gives null instead of a crash.
    static SceneNode* part(Report* page, int section, int tag) {
        SceneNode* button = page->getScrollView()->getChildByTag(section);
        SceneNode* gradient = button ? button->getChildByTag(Report::kGradientTag) : nullptr;
        return gradient ? gradient->getChildByTag(tag) : nullptr;
    }
    // Looks at direct children only and keeps their order, which the title check relies on.
    static std::vector<TextLabel*> labelsOf(SceneNode* node) {
        std::vector<TextLabel*> labels;
        for (SceneNode* child : node->getChildren()) {
            if (auto* label = dynamic_cast<TextLabel*>(child)) labels.push_back(label);
        }
        return labels;
    }
    // Skill name -> the percentage on its line ("" when none), for the lines
    // at the skill rows' indent.
    std::map<std::string, std::string> skillLines(SceneNode* detail) const {
        std::map<std::string, std::string> lines;
        // Skill names are told from topics, titles and percentages by their x alone. At a width of
        // 1366 the indent is 341.5 + 54.64 = 396.14.
        const float skillIndent = W() / 4.0f + 2.0f * W() / 50.0f;
        for (TextLabel* name : labelsOf(detail)) {
            if (std::abs(name->getPositionX() - skillIndent) > 0.01f) continue;
            std::string percent;
            for (TextLabel* other : labelsOf(detail)) {
                // A percentage belongs to a name when both labels have exactly the same y, so the
                // page must place the two at one height.
                if (other != name && other->getPositionY() == name->getPositionY()) percent = other->getString();
            }
            lines[name->getString()] = percent;
        }
        return lines;
    }
};

TEST_F(ReportPage, ThreeSectionsShowTheLearnersFiguresFromTheHistory) {
    recordHistory();
    const std::map<int, std::vector<Expected>> standings = standingsFromTheStore();
    // With a standing missing, the lookup by state further down would throw and its section would
    // not exist.
    ASSERT_EQ(standings.size(), 3u) << "the history leaves skills in every standing";
    Report* page = reportPage();
    EXPECT_TRUE(page->getScrollView() != nullptr);

    struct Section {
        int state;
        int tag;
        const char* title;
    };
    // Adds up the heights of the sections already visited, so the table below must run from the
    // bottom section to the top one.
    float below = 0.0f;
    for (const Section& s : {Section{2, Report::kNotStartedTag, "Not Started Yet"},
                             Section{1, Report::kStrugglingTag, "Struggling In"},
                             Section{0, Report::kDoingWellTag, "Doing Well In"}}) {
        SCOPED_TRACE(s.title);
        SceneNode* summary = part(page, s.tag, Report::kSummaryTag);
        SceneNode* detail = part(page, s.tag, Report::kDetailTag);
        ASSERT_NE(summary, nullptr);
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(summary->isVisible());
        EXPECT_FALSE(detail->isVisible());
        // The title stands above the lines in both forms.
        for (SceneNode* form : {summary, detail}) {
            std::vector<TextLabel*> labels = labelsOf(form);
            ASSERT_FALSE(labels.empty());
            // The title is the last label among the form's children, although it is drawn at the
            // top.
            EXPECT_EQ(labels.back()->getString(), s.title);
        }
        // The summary never shows a percentage.
        for (TextLabel* label : labelsOf(summary)) EXPECT_EQ(label->getString().find('%'), std::string::npos);
        // The detail lists every skill of the standing once, with its
        // accuracy when it is not 0.
        std::map<std::string, std::string> expected;
        for (const Expected& skill : standings.at(s.state)) {
            // A skill at 0 is expected with an empty percentage, not with "0%".
            expected[skill.name] = skill.accuracy != 0 ? std::to_string(skill.accuracy) + "%" : "";
        }
        EXPECT_EQ(skillLines(detail), expected);
        // Stacked from the bottom: each section stands on the ones below.
        SceneNode* button = page->getScrollView()->getChildByTag(s.tag);
        EXPECT_FLOAT_EQ(button->getPositionY(), below);
        EXPECT_GE(summary->getContentSize().height, 4.5f * page->rowHeight());
        // The summary's height is added because that is the form on show when the page opens.
        below += summary->getContentSize().height;
    }
    // The content is exactly as high as the three sections, with no gap or margin.
    EXPECT_FLOAT_EQ(page->getScrollView()->getInnerContainerSize().height, below);
    EXPECT_EQ(std::count(events().begin(), events().end(), "Parent/Reporting/Unknown"), 1);
}

// Each tap flips its section between summary and detail, so the expected detailed list holds the
// sections tapped an odd number of times.
struct Toggle {
    const char* name;
    std::vector<int> taps;  // section tags, in order
    // Which sections end showing their detail.
    std::vector<int> detailed;
};

// googletest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Toggle& toggle, std::ostream* out) { *out << toggle.name; }

// ReportPage already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class ReportSections : public ReportPage, public ::testing::WithParamInterface<Toggle> {};

// A section that changes height moves the sections above it, and only those,
// by the difference; the page's content grows by it.
TEST_P(ReportSections, ASwitchedSectionMovesTheSectionsAboveIt) {
    recordHistory();
    Report* page = reportPage();
    const std::vector<int> order = {Report::kNotStartedTag, Report::kStrugglingTag, Report::kDoingWellTag};
    // tapInPage scrolls the section to the middle before tapping, so a section that an earlier tap
    // has moved is still hit.
    for (int tag : GetParam().taps) tapInPage(page->getScrollView()->getChildByTag(tag));

    float y = 0.0f;
    for (int tag : order) {
        SCOPED_TRACE(tag);
        const bool detailed =
            std::find(GetParam().detailed.begin(), GetParam().detailed.end(), tag) != GetParam().detailed.end();
        SceneNode* shown = part(page, tag, detailed ? Report::kDetailTag : Report::kSummaryTag);
        SceneNode* hidden = part(page, tag, detailed ? Report::kSummaryTag : Report::kDetailTag);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(hidden->isVisible());
        SceneNode* button = page->getScrollView()->getChildByTag(tag);
        // Allows a small tolerance, since positions shifted by height differences can pick up
        // rounding errors.
        EXPECT_NEAR(button->getPositionY(), y, 0.01f);
        // The button and its gradient must both take the size of the form on show, or the tap area
        // and background would no longer fit the text.
        EXPECT_EQ(button->getContentSize(), shown->getContentSize());
        EXPECT_EQ(button->getChildByTag(Report::kGradientTag)->getContentSize(), shown->getContentSize());
        y += shown->getContentSize().height;
    }
    EXPECT_NEAR(page->getScrollView()->getInnerContainerSize().height, y, 0.01f);
}

// The third case grows the middle section first and the bottom one second, so the top section has
// to move twice. The names become part of the test names and may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Taps, ReportSections,
    ::testing::Values(Toggle{"TheBottomSection", {ReportParentView::kNotStartedTag}, {ReportParentView::kNotStartedTag}},
                      Toggle{"TheTopSection", {ReportParentView::kDoingWellTag}, {ReportParentView::kDoingWellTag}},
                      Toggle{"TheMiddleThenTheBottom",
                             {ReportParentView::kStrugglingTag, ReportParentView::kNotStartedTag},
                             {ReportParentView::kStrugglingTag, ReportParentView::kNotStartedTag}},
                      Toggle{"TheBottomTwice", {ReportParentView::kNotStartedTag, ReportParentView::kNotStartedTag}, {}}),
    [](const ::testing::TestParamInfo<Toggle>& info) { return std::string(info.param.name); });

TEST_F(ReportPage, ANewLearnerHasOnlyTheNotStartedSectionWithoutPercentages) {
    Report* page = reportPage();
    // A section with no skills is not built at all, so the remaining one stands at the very
    // bottom.
    EXPECT_EQ(page->getScrollView()->getChildByTag(Report::kDoingWellTag), nullptr);
    EXPECT_EQ(page->getScrollView()->getChildByTag(Report::kStrugglingTag), nullptr);
    SceneNode* detail = part(page, Report::kNotStartedTag, Report::kDetailTag);
    ASSERT_NE(detail, nullptr);
    for (TextLabel* label : labelsOf(detail)) EXPECT_EQ(label->getString().find('%'), std::string::npos);
    EXPECT_FLOAT_EQ(page->getScrollView()->getChildByTag(Report::kNotStartedTag)->getPositionY(), 0.0f);
}

TEST_F(ReportPage, ALearnerWithoutSummariesGetsNoSection) {
    // Unlike a new learner, whose unplayed summaries still fill the not-started section, this one
    // has no rows for any section.
    SQLDataStore::getDatabase().execute("delete from StudentSkillSummaries where studentId = " + std::to_string(mia_));
    Report* page = reportPage();
    EXPECT_EQ(page->getScrollView()->getChildrenCount(), 0u);
    // A null section list counts as height 0.
    EXPECT_EQ(page->getViewHeightForWithSections(
                  FacadeFactory::getSharedStudentFacadeInstance()->fetchStudentByLogin(BoxedString::create("Mia")),
                  nullptr),
              0.0f);
}

TEST_F(ReportPage, LeavingThePageRemovesItsScrollViewAndLetsGoOfTheLearner) {
    Report* page = reportPage();
    // Holds the page alive after its parent drops it, so that its fields can still be read below.
    RefPtr<Report> keep(page);
    page->removeFromParent();
    EXPECT_EQ(page->getScrollView(), nullptr);
    EXPECT_EQ(page->getStudentId(), nullptr);
    EXPECT_EQ(page->getChildrenCount(), 0u);
    EXPECT_EQ(events().back(), "Parent/Reporting/Unknown");
}

}  // namespace
