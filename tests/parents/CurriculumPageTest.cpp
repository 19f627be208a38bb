// The curriculum skill filter of a parents' page: which switches it shows for
// a learner, what a parent's switch or grade choice hands to the store's
// background skill update, and what the learner is given to practise after it.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SkillPagesFixture.h"
#include "data/StoreSession.h"
#include "data/facades/GradeFacade.h"
#include "data/models/GradeModel.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/models/SkillFilterUpdateData.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "engine/BoxedValues.h"
#include "engine/Button.h"
#include "engine/GradientLayer.h"
#include "engine/RefDictionary.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "parents/ReportDetailData.h"
#include "screens/learners/SelectUserDelegate.h"
#include "screens/learners/SelectUserLayer.h"
#include "ui/widgets/GradeView.h"
#include "ui/widgets/IconWithText.h"

namespace {

using Page = SkillFilterParentView;

// Expected values come from SQL on the store's tables, so the page is compared with the database
// and not with itself. The checks rest on one tag scheme: the topics, in page order, have switches
// 500, 600, 700 and so on, and a topic's skills follow its tag from 1, so the second skill of the
// third topic is 702. Result types use 1000 plus their row's id.
class CurriculumPage : public SkillPagesFixture {
protected:
    // Mia does well in the first geometry skill and struggles with the first
    // fraction skill; she has started nothing else.
    void seedStandings() {
        setStanding("GEOMETRY", "COMPLETED", 85);
        setStanding("FRACTIONS", "IN_PROGRESS", 40);
    }
    void setStanding(const std::string& topic, const std::string& status, int accuracy) {
        // Stands for the whole topic by its first skill alone; the topic's other skills keep their
        // standing.
        setStanding(skillsOfTopic(topic).front(), status, accuracy);
    }
    void setStanding(int skill, const std::string& status, int accuracy) {
        // A skill can have several skill types, and the summaries of all of them are updated. The
        // isEnabled column is left alone, so a standing can be set without switching the skill on
        // or off. It is an update, so a skill without a summary of Mia's stays without one.
        SqlStatement update = SQLDataStore::getDatabase().prepare(
            "update StudentSkillSummaries set status = ?, accuracy = ? where studentId = ? and skillTypeId in "
            "(select entityId from SkillTypes where skillId = ?)");
        update << status << accuracy << mia_ << skill;
        update.execute();
    }

    static std::vector<std::string> topicsBySequence() {
        std::vector<std::string> codes;
        SQLDataStore::getDatabase().prepare("select code from Topics order by sequence").forEachRow(
            [&codes](const SqlRow& row) { codes.push_back(row.getText(0)); });
        return codes;
    }
    static std::string nameOfTopic(const std::string& code) {
        return queryText("select name from Topics where code = '" + code + "'");
    }
    // Skills with summaries of Mia, by id.
    std::set<int> listedSkills() const {
        std::set<int> skills;
        SqlStatement rows = SQLDataStore::getDatabase().prepare(
            "select distinct st.skillId from StudentSkillSummaries s join SkillTypes st on s.skillTypeId = "
            "st.entityId where s.studentId = ?");
        rows << mia_;
        rows.forEachRow([&skills](const SqlRow& row) { skills.insert(row.getInt(0)); });
        return skills;
    }
    static std::set<int> skillsOfGrade(int grade) {
        std::set<int> skills;
        // A grade's skills are kept per curriculum, hence the filter on the user's curriculum
        // code. The result may name skills Mia has no summaries for, which is why the grade tests
        // intersect it with listedSkills().
        SqlStatement rows = SQLDataStore::getDatabase().prepare(
            "select gs.skillId from Grade_Skills gs join Curriculums c on gs.curriculumId = c.entityId where "
            "gs.gradeId = ? and c.code = ?");
        rows << grade << StoreSession::getUserCurriculumCode();
        rows.forEachRow([&skills](const SqlRow& row) { skills.insert(row.getInt(0)); });
        return skills;
    }
    // The skill of the skill type the store would teach Mia next, 0 when none.
    int nextSkill() const {
        // The store answers with a skill type, while the tests reckon in skills, so the id is
        // translated before it is returned.
        SkillTypeModel* next = FacadeFactory::getSharedStudentSkillSummaryFacadeInstance()
                                   ->findMinSkillTypeYetToBeCompletedBy(BoxedInteger::create(mia_));
        if (next == nullptr) return 0;
        return queryInt("select skillId from SkillTypes where entityId = " + std::to_string(next->entityIdValue()));
    }
    static int tagOfSkill(Page* page, int skill) {
        // The table is keyed by the skill id written as text. A skill without a switch gives -1,
        // which no real tag equals, so callers can check for a tag above 0.
        auto* tag = page->getSkillSwitchTags()->getAs<BoxedInteger>(std::to_string(skill));
        return tag ? tag->getValue() : -1;
    }
    // The topic's switch tag by the topic's position on the page.
    static int topicTag(Page* page, const std::string& code) {
        const std::string name = nameOfTopic(code);
        // Searches the groups of rows by their first row: a level 2 row with the topic's name is
        // its heading, and the group's key is the tag as text. A topic the page doesn't show gives
        // -1.
        for (const std::string& key : page->getTagTable()->keys()) {
            auto* rows = page->getTagTable()->getAs<RefArray>(key);
            auto* head = rows ? rows->atAs<ReportDetailData>(0) : nullptr;
            if (head && head->getLabel() && head->getLabel()->text() == name && head->getLevel() == 2) {
                return std::stoi(key);
            }
        }
        return -1;
    }
    static SceneNode* panelOf(Page* page) { return page->getScrollView()->getChildByTag(Page::kPanelTag); }
    // The switch of the row whose label reads `text` (result types share
    // tags with the skills of the sixth topic, so they are found by name).
    static ControlSwitch* switchBeside(SceneNode* node, const std::string& text) {
        const auto& children = node->getChildren();
        // A row is recognised by its shape: exactly two children, the label first and the switch
        // second. Other nodes are searched depth first, and the first match wins.
        if (children.size() == 2) {
            auto* label = dynamic_cast<TextLabel*>(children[0]);
            auto* control = dynamic_cast<ControlSwitch*>(children[1]);
            if (label && control && label->getString() == text) return control;
        }
        for (SceneNode* child : children) {
            if (ControlSwitch* found = switchBeside(child, text)) return found;
        }
        return nullptr;
    }

    // What a parent sees must be what the store holds: every skill's switch
    // shows its summaries, every topic's whether any of its skills is on, and
    // the master whether any topic is.
    void expectSwitchesShowTheStore(Page* page) {
        // Needs the background jobs to have run, or the store still holds the state from before
        // the last tap. The ASSERTs leave just this helper; the calling test goes on after a
        // failure.
        const std::set<int> enabled = enabledSkills();
        std::map<int, bool> topicOn;
        for (int skill : listedSkills()) {
            const int tag = tagOfSkill(page, skill);
            ASSERT_GT(tag, 0) << "skill " << skill;
            ControlSwitch* control = switchTagged(panelOf(page), tag);
            ASSERT_NE(control, nullptr) << "skill " << skill;
            EXPECT_EQ(control->isOn(), enabled.count(skill) == 1) << "skill " << skill << " tag " << tag;
            // Dropping the last two digits gives the topic's tag: 503 belongs to 500. A topic's
            // entry starts as false and is made even when its skill is off, so topics that are
            // wholly off are checked as well.
            topicOn[tag - tag % 100] = topicOn[tag - tag % 100] || enabled.count(skill) == 1;
        }
        bool anyTopic = false;
        for (const auto& topic : topicOn) {
            EXPECT_EQ(switchTagged(panelOf(page), topic.first)->isOn(), topic.second) << "topic " << topic.first;
            anyTopic = anyTopic || topic.second;
        }
        // With no topic on, or no skills listed, the master is expected to be off.
        EXPECT_EQ(switchTagged(panelOf(page), Page::kMasterTag)->isOn(), anyTopic);
    }
};

TEST_F(CurriculumPage, TheSwitchTreeFollowsTheLearnersTopicsSkillsAndResultTypes) {
    // Has to come before the page is built, since the two standings decide which topics the page
    // puts first.
    seedStandings();
    Page* page = curriculumPage();
    SceneNode* panel = panelOf(page);
    ASSERT_NE(panel, nullptr);

    // Topics in report order: the doing-well skill's, the struggling one's,
    // then the others in topic sequence.
    std::vector<std::string> order = {"GEOMETRY", "FRACTIONS"};
    for (const std::string& code : topicsBySequence()) {
        // Geometry and fractions are already at the front; skipping them here keeps them from
        // being expected twice.
        if (std::find(order.begin(), order.end(), code) == order.end()) order.push_back(code);
    }
    std::set<int> tags;
    for (std::size_t t = 0; t < order.size(); ++t) {
        SCOPED_TRACE(order[t]);
        // The third topic, t = 2, is expected at 700, and its first skill at 701.
        const int base = 500 + 100 * static_cast<int>(t);
        EXPECT_EQ(topicTag(page, order[t]), base);
        ASSERT_NE(switchTagged(panel, base), nullptr);
        tags.insert(base);
        // Every skill of the topic once, under one name, by skill id.
        const std::vector<int> skills = skillsOfTopic(order[t]);
        for (std::size_t i = 0; i < skills.size(); ++i) {
            EXPECT_EQ(tagOfSkill(page, skills[i]), base + 1 + static_cast<int>(i)) << "skill " << skills[i];
            tags.insert(base + 1 + static_cast<int>(i));
        }
    }
    tags.insert(Page::kMasterTag);
    expectSwitchesShowTheStore(page);

    // One switch per result type of the learner, as stored, beside its name.
    SqlStatement types = SQLDataStore::getDatabase().prepare(
        "select srt.entityId, srt.isEnabled, rt.name from StudentResultTypes srt join ResultTypes rt on "
        "srt.resultTypeId = rt.entityId where srt.studentId = ?");
    types << mia_;
    // A multiset, because a result type's tag can equal that of a skill in the sixth topic, whose
    // block starts at 1000. A set would merge the two and hide a missing switch.
    std::multiset<int> expected(tags.begin(), tags.end());
    types.forEachRow([&](const SqlRow& row) {
        ControlSwitch* control = switchBeside(panel, row.getText(2));
        // Inside the lambda this ASSERT leaves the current row only. The tag is then not inserted,
        // so the size check after the loop fails too.
        ASSERT_NE(control, nullptr) << row.getText(2);
        EXPECT_EQ(control->getTag(), 1000 + row.getInt(0));
        EXPECT_EQ(control->isOn(), row.getInt(1) == 1);
        expected.insert(control->getTag());
    });
    // The learner has three result types, each adding one tag to those of the topics, the skills
    // and the master.
    EXPECT_EQ(expected.size(), tags.size() + 3);

    // Nothing else carries a switch.
    std::multiset<int> shown;
    // A std::function, because the lambda calls itself to walk the whole tree under the panel.
    std::function<void(SceneNode*)> collect = [&](SceneNode* node) {
        if (auto* control = dynamic_cast<ControlSwitch*>(node)) shown.insert(control->getTag());
        for (SceneNode* child : node->getChildren()) collect(child);
    };
    collect(panel);
    // Equal multisets rule out a missing switch, an extra one and a tag used once too often.
    EXPECT_EQ(shown, expected);

    // Doing well and struggling skills are told apart by colour; the rest are black.
    auto colourOf = [&](int skill) {
        ControlSwitch* control = switchTagged(panel, tagOfSkill(page, skill));
        // The label is the first child of the row that holds the switch, so the row's colour is
        // reached from the switch's tag.
        return dynamic_cast<TextLabel*>(control->getParent()->getChildren().front())->getTextColor();
    };
    EXPECT_EQ(colourOf(skillsOfTopic("GEOMETRY").front()), ColorRgba(45, 94, 23, 255));
    EXPECT_EQ(colourOf(skillsOfTopic("FRACTIONS").front()), ColorRgba(153, 21, 25, 255));
    EXPECT_EQ(colourOf(skillsOfTopic("ADD").front()), ColorRgba(0, 0, 0, 255));
}

// A topic's switch is on when any of its skills is on, whichever standing
// (doing well, struggling, not started) lists that skill and wherever in its
// standing it comes: a topic's rows under the other standings, or its other
// skills under the same one, do not switch it off.
TEST_F(CurriculumPage, ATopicIsOnWhenAnyOfItsSkillsIsOnUnderWhicheverStanding) {
    // The two started standings are written with setStanding; NotStarted writes nothing and relies
    // on the summary's state in the seeded store.
    enum Standing { NotStarted, Struggling, DoingWell };
    struct Skill {
        std::size_t index;  // in the topic, by id
        Standing standing;
        bool on;
    };
    struct Topic {
        const char* code;
        std::vector<Skill> skills;  // the topic's other skills: not started and off
        bool on;
    };
    // The rows vary where the skill that is on stands. In SUB it is under another standing than
    // the topic's first skill, in DIV it is followed by one that is off under the same standing,
    // and in MULT_FACT it is preceded by one. FRACTIONS has two standings with nothing on and
    // GEOMETRY has nothing started, so both must be off.
    const std::vector<Topic> topics = {
        {"ADD", {{0, DoingWell, true}}, true},
        {"SUB", {{0, DoingWell, false}, {1, Struggling, true}}, true},
        {"MUL", {{0, Struggling, false}, {2, NotStarted, true}}, true},
        {"DIV", {{0, DoingWell, true}, {1, DoingWell, false}, {2, Struggling, false}}, true},
        {"MULT_FACT", {{0, DoingWell, false}, {1, DoingWell, true}}, true},
        {"DECIMALS", {{0, Struggling, true}, {1, Struggling, false}}, true},
        {"FRACTIONS", {{0, DoingWell, false}, {1, Struggling, false}}, false},
        {"GEOMETRY", {}, false},
        {"PRIME", {{0, NotStarted, true}}, true},
    };
    const std::string mia = std::to_string(mia_);
    // Clears Mia's switches first, so that the table alone decides what is on.
    SQLDataStore::getDatabase().execute("update StudentSkillSummaries set isEnabled = 0 where studentId = " + mia);
    for (const Topic& topic : topics) {
        const std::vector<int> ids = skillsOfTopic(topic.code);
        for (const Skill& skill : topic.skills) {
            // Guards the index below: a topic with fewer skills than the table assumes fails here
            // instead of reading past the end.
            ASSERT_LT(skill.index, ids.size()) << topic.code;
            const int id = ids[skill.index];
            if (skill.standing == DoingWell) setStanding(id, "COMPLETED", 85);
            if (skill.standing == Struggling) setStanding(id, "IN_PROGRESS", 40);
            if (skill.on) {
                SQLDataStore::getDatabase().execute(
                    "update StudentSkillSummaries set isEnabled = 1 where studentId = " + mia +
                    " and skillTypeId in (select entityId from SkillTypes where skillId = " + std::to_string(id) + ")");
            }
        }
    }
    // Built after the last write, so the page starts from the finished table.
    Page* page = curriculumPage();
    for (const Topic& topic : topics) {
        ControlSwitch* control = switchTagged(panelOf(page), topicTag(page, topic.code));
        ASSERT_NE(control, nullptr) << topic.code;
        EXPECT_EQ(control->isOn(), topic.on) << topic.code;
    }
    // Also compares the single skills and the master, which the loop above leaves out.
    expectSwitchesShowTheStore(page);
}

// One tap and the state it should lead to. The starting state isn't given here; the test checks
// that the tap has something to change.
struct Operation {
    const char* name;
    // What is tapped: a topic's switch (skill index 0), one of its skills
    // (index from 1), or the master (empty topic).
    const char* topic;
    // Doubles as the offset from the topic's tag: index 2 is the switch at topic tag + 2 and the
    // entry skills[1].
    int skillIndex;
    // The skills of the tapped row's topic end in this state (the master: every skill).
    bool endsOn;
};

// GoogleTest finds this overload by the argument's type and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Operation& operation, std::ostream* out) { *out << operation.name; }

class CurriculumSwitches : public CurriculumPage, public ::testing::WithParamInterface<Operation> {};

TEST_P(CurriculumSwitches, EachOperationHandsOneUpdateAndTheLearnerPractisesWhatIsLeftOn) {
    const Operation& op = GetParam();
    Page* page = curriculumPage();
    // The store's state is the base of the expectation: the touched skills are added to it or
    // erased from it, and the rest must come through unchanged.
    const std::set<int> before = enabledSkills();
    std::set<int> expected = before;
    std::vector<int> touched;
    int tag = Page::kMasterTag;
    // An empty topic stands for the master, which touches whatever skills Mia has summaries for.
    if (std::string(op.topic).empty()) {
        for (int skill : listedSkills()) touched.push_back(skill);
    } else {
        const std::vector<int> skills = skillsOfTopic(op.topic);
        tag = topicTag(page, op.topic) + op.skillIndex;
        if (op.skillIndex == 0) {
            touched = skills;
        } else {
            touched = {skills[static_cast<std::size_t>(op.skillIndex - 1)]};
        }
    }
    for (int skill : touched) {
        if (op.endsOn) expected.insert(skill);
        else expected.erase(skill);
    }
    // Without this, a tap on a switch already in its end state could pass with no effect at all.
    // It also holds the seeded store to what the parameters assume, such as ADD being on and MUL
    // off.
    ASSERT_NE(expected, before) << "the operation changes something";

    tapSwitch(switchTagged(panelOf(page), tag));
    EXPECT_EQ(pool()->pendingTaskCount(), 1u) << "one update per operation";
    // The tap works in two steps: the page changes and queues one job at once, and the store
    // follows when runSkillJobs() runs it. Checking before the job runs shows that the tap itself
    // wrote nothing.
    EXPECT_EQ(enabledSkills(), before) << "the store changes in the background job";
    EXPECT_TRUE(page->getIsAnySwitchOperated());
    EXPECT_EQ(std::count(events().begin(), events().end(), "Parent/SkillSwitchOperatred/Unknown"), 1);

    EXPECT_EQ(runSkillJobs(), 1);
    EXPECT_EQ(enabledSkills(), expected);
    expectSwitchesShowTheStore(page);
    const int next = nextSkill();
    if (expected.empty()) {
        EXPECT_EQ(next, 0);
    } else {
        // What the learner would practise next must be among the skills left on; with nothing left
        // on, there must be no next skill.
        EXPECT_EQ(expected.count(next), 1u) << "next skill " << next;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, CurriculumSwitches,
    ::testing::Values(Operation{"AnEnabledSkillOff", "ADD", 1, false}, Operation{"ATopicOff", "ADD", 0, false},
                      Operation{"TheMasterOff", "", 0, false}, Operation{"AnOffTopicOn", "MUL", 0, true},
                      Operation{"ASkillOfAnOffTopicOn", "MUL", 2, true}),
    [](const ::testing::TestParamInfo<Operation>& info) { return std::string(info.param.name); });

TEST_F(CurriculumPage, TopicAndMasterFollowTheirSkillsBothWays) {
    Page* page = curriculumPage();
    SceneNode* panel = panelOf(page);
    // Everything goes off first, so the DIV skill tapped next is the one skill that is on.
    tapSwitch(switchTagged(panel, Page::kMasterTag));
    EXPECT_FALSE(switchTagged(panel, topicTag(page, "ADD"))->isOn());
    // One skill of an all-off topic switches the topic and the master on ...
    const int skill = topicTag(page, "DIV") + 1;
    tapSwitch(switchTagged(panel, skill));
    EXPECT_TRUE(switchTagged(panel, topicTag(page, "DIV"))->isOn());
    EXPECT_TRUE(switchTagged(panel, Page::kMasterTag)->isOn());
    // ... and switching it off again, the last one on, switches both off.
    tapSwitch(switchTagged(panel, skill));
    EXPECT_FALSE(switchTagged(panel, topicTag(page, "DIV"))->isOn());
    EXPECT_FALSE(switchTagged(panel, Page::kMasterTag)->isOn());
    // Three taps gave three jobs: master off, skill on, skill off. Run in that order they leave
    // the store with nothing on, as the page shows.
    EXPECT_EQ(runSkillJobs(), 3);
    EXPECT_TRUE(enabledSkills().empty());
    expectSwitchesShowTheStore(page);
}

TEST_F(CurriculumPage, TheMasterHandsOneUpdateWithEverySkillAndDimsTheRows) {
    Page* page = curriculumPage();
    ControlSwitch* master = switchTagged(panelOf(page), Page::kMasterTag);
    for (bool on : {false, true}) {
        // The switch is set by hand and the handler called directly, because a tap would not give
        // back the update it hands over. Going off and then on covers both directions on one page.
        master->setOn(on);
        SkillFilterUpdateData* update = page->performActionsOnSwitchChangedIsMainQueue(master);
        EXPECT_EQ(update->getIsOn(), on);
        EXPECT_EQ(update->getStudentId()->getValue(), mia_);
        std::set<int> ids;
        for (RefCounted* id : *update->getSkillIds()) ids.insert(static_cast<BoxedInteger*>(id)->getValue());
        EXPECT_EQ(ids, listedSkills());
        // The set above swallows duplicates, so the length of the list is compared as well.
        EXPECT_EQ(update->getSkillIds()->count(), listedSkills().size()) << "each skill once";
        ControlSwitch* topic = switchTagged(panelOf(page), topicTag(page, "ADD"));
        EXPECT_EQ(topic->isOn(), on);
        // A dimmed label has opacity 153, which is 0.6 of 255.
        EXPECT_EQ(topic->getParent()->getChildren().front()->getOpacity(), on ? 255 : 153);
    }
}

TEST_F(CurriculumPage, AResultTypeSwitchIsWrittenAtOnceAndDimsItsLabel) {
    Page* page = curriculumPage();
    struct Case {
        const char* code;
        bool endsOn;
    };
    for (const Case& c : {Case{"NEQ", true}, Case{"EQ", false}}) {
        SCOPED_TRACE(c.code);
        // Used twice: on its own it gives the row's id, from which the tag is made, and as a
        // subquery it picks the same row to read back.
        const std::string row = "select srt.entityId from StudentResultTypes srt join ResultTypes rt on "
                                "srt.resultTypeId = rt.entityId where rt.code = '" + std::string(c.code) +
                                "' and srt.studentId = " + std::to_string(mia_);
        ControlSwitch* control = switchBeside(panelOf(page), queryText(
            "select name from ResultTypes where code = '" + std::string(c.code) + "'"));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->getTag(), 1000 + queryInt(row));
        // Checks that the switch starts in the opposite state, so that the single tap ends where
        // the case says.
        EXPECT_NE(control->isOn(), c.endsOn);
        tapSwitch(control);
        // Read straight after the tap with no job run in between, unlike the skill switches.
        EXPECT_EQ(queryInt("select isEnabled from StudentResultTypes where entityId = (" + row + ")"), c.endsOn ? 1 : 0);
        EXPECT_EQ(control->getParent()->getChildren().front()->getOpacity(), c.endsOn ? 255 : 153);
    }
    EXPECT_EQ(pool()->pendingTaskCount(), 0u) << "no skill update";
    EXPECT_TRUE(page->getIsAnySwitchOperated());
}

// ---- the grade

class CurriculumGrades : public CurriculumPage {
protected:
    void chooseGrade(Page* page, int gradeId) {
        auto* grades = dynamic_cast<GradeView*>(panelOf(page)->getChildByTag(Page::kGradeViewTag));
        ASSERT_NE(grades, nullptr);
        // The buttons are tagged by the grade's position in the row, not by its entity id, so the
        // id is converted first.
        const int index = TessavonUtil::getSharedInstance()->convertGradeEntityIdToIndex(
            dynamic_cast<GradeModel*>(FacadeFactory::getSharedGradeFacadeInstance()->findByEntityId(
                BoxedInteger::create(gradeId))));
        auto* button = dynamic_cast<Button*>(grades->getChildren().front()->getChildByTag(GradeView::kFirstButtonTag + index));
        ASSERT_NE(button, nullptr);
        ScrollView* scroll = page->getScrollView();
        // The grade row is at the top of the page, which shows first.
        scroll->jumpToPercentVertical(0.0f);
        const SizeF size = button->getContentSize();
        // The tap goes to the button's middle in world coordinates, so it takes the same path as a
        // parent's touch.
        tapAt(button->toWorldSpace(PointF(size.width / 2.0f, size.height / 2.0f)));
    }
    // Kept apart from shownGrade() so that a test can tell the grade in the store from the one the
    // buttons show; a refused choice must leave both at the old grade.
    int storedGrade() const { return queryInt("select gradeId from Students where entityId = " + std::to_string(mia_)); }
    static int shownGrade(Page* page) {
        return dynamic_cast<GradeView*>(panelOf(page)->getChildByTag(Page::kGradeViewTag))->getSelectEntityId();
    }
};

TEST_F(CurriculumGrades, AGradeChoiceLeavesExactlyThatGradesSkillsOn) {
    Page* page = curriculumPage();
    chooseGrade(page, 3);
    EXPECT_EQ(storedGrade(), 3) << "the grade is written at once";
    // The lock is held from the choice until its skill update has run. The grade itself is already
    // stored by then, while the skills still follow the old one.
    EXPECT_TRUE(gradeLockHeld());
    EXPECT_EQ(pool()->pendingTaskCount(), 1u) << "one update: all off, then the grade's skills on";
    EXPECT_TRUE(page->getIsAnySwitchOperated());
    EXPECT_EQ(runSkillJobs(), 1);
    EXPECT_FALSE(gradeLockHeld());
    // Grade 3 may list skills Mia has no summaries for. Those cannot be switched on, so they are
    // left out of the expectation.
    std::set<int> expected;
    for (int skill : skillsOfGrade(3)) {
        if (listedSkills().count(skill)) expected.insert(skill);
    }
    // An empty expectation would also be met by an update that switched everything off and nothing
    // on.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(enabledSkills(), expected);
    expectSwitchesShowTheStore(page);
    EXPECT_EQ(expected.count(nextSkill()), 1u);
}

TEST_F(CurriculumGrades, ChoosingTheCurrentGradeAgainResetsItsSkills) {
    Page* page = curriculumPage();
    // Starts with everything off, so the choice has something to bring back; otherwise the final
    // check could pass without the choice doing anything.
    tapSwitch(switchTagged(panelOf(page), Page::kMasterTag));
    runSkillJobs();
    ASSERT_TRUE(enabledSkills().empty());
    chooseGrade(page, 1);
    runSkillJobs();
    std::set<int> expected;
    for (int skill : skillsOfGrade(1)) {
        if (listedSkills().count(skill)) expected.insert(skill);
    }
    EXPECT_EQ(enabledSkills(), expected);
}

TEST_F(CurriculumGrades, ASecondChoiceDuringTheUpdateIsRefusedAndTheStoredGradeShown) {
    Page* page = curriculumPage();
    chooseGrade(page, 3);
    // The first change is still waiting in the pool and holds the lock, so this choice is turned
    // down before it writes a grade or queues a job.
    chooseGrade(page, 5);
    EXPECT_TRUE(logged("Another program is already trying to change the students grade, ignoring the call"));
    EXPECT_EQ(storedGrade(), 3);
    EXPECT_EQ(shownGrade(page), 3) << "the buttons show the stored grade, not the refused one";
    // Still the first choice's job alone.
    EXPECT_EQ(pool()->pendingTaskCount(), 1u);
    runSkillJobs();
    // Once the first change is done, a new choice is taken.
    chooseGrade(page, 5);
    EXPECT_EQ(storedGrade(), 5);
    EXPECT_EQ(shownGrade(page), 5);
    EXPECT_EQ(runSkillJobs(), 1);
}

TEST_F(CurriculumGrades, OnlyTheGradeChangesOwnUpdateReleasesTheLock) {
    Page* page = curriculumPage();
    tapSwitch(switchTagged(panelOf(page), topicTag(page, "MUL")));  // handed first
    chooseGrade(page, 3);
    ASSERT_EQ(pool()->pendingTaskCount(), 2u);
    // Runs a single job and then the engine thread's pending tasks, where runSkillJobs() would go
    // through both jobs and hide the state between them. The switch's job was queued first, so it
    // is the one that runs here.
    ASSERT_TRUE(pool()->runNextTask(0));
    EngineThread::runPendingTasks();
    EXPECT_TRUE(gradeLockHeld()) << "the switch's update is done, the grade's is not";
    // A choice between the two jobs shows that the lock still works, and not just that its key is
    // set.
    chooseGrade(page, 5);
    EXPECT_EQ(storedGrade(), 3);
    ASSERT_TRUE(pool()->runNextTask(0));
    EngineThread::runPendingTasks();
    EXPECT_FALSE(gradeLockHeld());
    EXPECT_TRUE(logged("About to reset the setting since the student grade has been reset successfully"));
}

TEST_F(CurriculumGrades, BuildingThePageClearsALockLeftFromAnEarlierRun) {
    // The lock is a key in the settings, so it can outlast the page that set it. If it stayed,
    // grade choices would be refused with no update left to release it.
    SettingsStore::getInstance()->setBoolForKey(Page::kGradeLock, true);
    Page* page = curriculumPage();
    // The key has to be gone, not merely false.
    EXPECT_FALSE(SettingsStore::getInstance()->hasKey(Page::kGradeLock));
    chooseGrade(page, 2);
    EXPECT_EQ(storedGrade(), 2);
}

// ---- edges

TEST_F(CurriculumPage, ALearnerMissingFromTheStoreGetsAnEmptyPage) {
    // A session can name a learner the store has no row for, here id 99. The page must still have
    // its scroll view, with nothing in it.
    Session::getSharedInstance()->beginSessionFor(99, "ghost", "Ghost", "G1");
    Page* page = curriculumPage();
    ASSERT_NE(page->getScrollView(), nullptr);
    EXPECT_EQ(page->getScrollView()->getChildrenCount(), 0u);
    // The log shows the login's first letter and its length: "ghost" becomes g*** (5). The next
    // check makes sure that the full login appears in no line.
    EXPECT_TRUE(logged("The skill page of g*** (5) stays empty: the learner is not in the store"));
    EXPECT_FALSE(logged("ghost"));
}

TEST_F(CurriculumPage, ATopicOfMoreThan99SkillsGetsNoSwitchesAndTheNextKeepsItsOwnTags) {
    Page* page = curriculumPage();
    // Makes the rows by hand, since the test needs a topic larger than the store offers. Level 2
    // is a topic's heading, level 3 a skill, and skill 0 gives a row without a skill id.
    auto row = [](const std::string& label, int level, int skill, bool enabled) {
        ReportDetailData* data = ReportDetailData::create();
        data->initWithLabelAndAccuracyAndLevelAndColorAndFontSizeAndMaxSizeAndStudentSkillStateAndSkillEntityIdAndIsEnabled(
            BoxedString::create(label), nullptr, level, TessavonColor::grayColor(), 12, SizeF(100.0f, 20.0f),
            kStudentSkillStateNotStarted, skill ? BoxedInteger::create(skill) : nullptr, enabled);
        return data;
    };
    RefArray* rows = RefArray::create();
    rows->append(row("Huge", 2, 0, true));
    // Tags 501 to 600 would be needed for 100 skills, and 600 is the next topic's own tag. A block
    // of 100 has room for the heading and 99 skills.
    for (int skill = 1; skill <= 100; ++skill) rows->append(row("Skill", 3, skill, true));
    rows->append(row("Small", 2, 0, false));
    rows->append(row("Last", 3, 500, false));
    GradientLayer* panel = page->getSkillToggleFrom(rows);
    EXPECT_TRUE(logged("The topic Huge has 100 skills: more than 99 cannot have switches of their own"));
    EXPECT_EQ(switchTagged(panel, 500), nullptr);
    EXPECT_EQ(switchTagged(panel, 599), nullptr);
    // The oversized topic still uses up its block, so Small gets 600 and its skill 601. The skill
    // id 500 given to Last has nothing to do with switch tag 500.
    EXPECT_NE(switchTagged(panel, 600), nullptr);
    EXPECT_NE(switchTagged(panel, 601), nullptr);
    EXPECT_FALSE(page->getTopicTable()->has("Huge"));
    // Huge is enabled but has no switch, and the shown topic is off; counting the hidden one would
    // turn the master on.
    EXPECT_FALSE(switchTagged(panel, Page::kMasterTag)->isOn()) << "only the shown topic counts";
}

TEST_F(CurriculumPage, ATagPastItsTopicOrOfNoTopicImpactsNoRow) {
    Page* page = curriculumPage();
    const int add = topicTag(page, "ADD");
    const int skills = static_cast<int>(skillsOfTopic("ADD").size());
    // The first two lie inside ADD's block but past its last skill. 450 is below the first topic's
    // 500, and 3000 would start the block of a 26th topic.
    for (int tag : {add + skills + 1, add + 99, 3000, 450}) {
        EXPECT_EQ(page->getImpactedReportDetailsFor(tag)->count(), 0u) << tag;
    }
    // The last valid tag still finds its one row, so the bound is not set one too low.
    EXPECT_EQ(page->getImpactedReportDetailsFor(add + skills)->count(), 1u) << "the topic's last skill";
}

// ---- sizes per device, and the page with or without its title

struct Layout {
    // Expected sizes as shares of the screen, so they hold for whatever size the device has. At a
    // width of 1200, a switch is 100 wide on the phone and 60 on the tablet.
    const char* name;
    bool tablet;
    float switchWidthShare;   // of W
    float iconHeightShare;    // of H
    float skillFactor;        // rows apart, in R
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

class CurriculumLayout : public CurriculumPage, public ::testing::WithParamInterface<Layout> {};

TEST_P(CurriculumLayout, SwitchesButtonAndRowsFollowTheDevice) {
    const Layout& layout = GetParam();
    Device device;
    device.tablet = layout.tablet;
    // Has to come before the page is built, as the sizes are checked on the page as built, with no
    // later layout step.
    useDevice(device);
    Page* page = curriculumPage();
    ControlSwitch* first = switchTagged(panelOf(page), topicTag(page, "ADD") + 1);
    ControlSwitch* second = switchTagged(panelOf(page), topicTag(page, "ADD") + 2);
    // The switch is scaled, so its width on screen is its content width times its scale.
    EXPECT_NEAR(first->getContentSize().width * first->getScaleX(), W() * layout.switchWidthShare, 0.01f);
    // First minus second, because y grows upwards and the first skill's row is the higher one.
    // With a row height of 20, the rows are 40 apart on the phone and 36 on the tablet.
    const float rowsApart = first->getParent()->getPositionY() - second->getParent()->getPositionY();
    EXPECT_NEAR(rowsApart, page->rowHeight() * layout.skillFactor, 0.01f);
    auto* button = page->getChildByTagAs<IconWithText>(Page::kStudentNameButtonTag);
    ASSERT_NE(button, nullptr);
    EXPECT_NEAR(button->getIconSprite()->getContentSize().height * button->getIconSprite()->getScaleY(),
                H() * layout.iconHeightShare, 0.01f);
    EXPECT_NE(page->getChildByTag(Page::kTitleTag), nullptr);
    EXPECT_NEAR(page->getScrollView()->getContentSize().height, 0.7f * H(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Devices, CurriculumLayout,
                         ::testing::Values(Layout{"Phone", false, 1.0f / 12.0f, 1.0f / 8.5f, 2.0f},
                                           Layout{"Tablet", true, 1.0f / 20.0f, 1.0f / 10.0f, 1.8f}),
                         [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

TEST_F(CurriculumPage, WithoutItsTitleThePageStartsLower) {
    Page* page = curriculumPage(true);
    EXPECT_EQ(page->getChildByTag(Page::kTitleTag), nullptr);
    EXPECT_EQ(page->getChildByTag(Page::kStudentNameButtonTag), nullptr);
    // With H at 750, the scroll view is 650 high here, against 525 when the title is shown.
    EXPECT_NEAR(page->getScrollView()->getContentSize().height, H() - H() / 7.5f, 0.01f);
}

// ---- the learner button

// A host that takes the learner choice, as the parents' area does.
class ChoosingHost : public TessavonLayerBase, public SelectUserDelegate {
public:
    static ChoosingHost* create() { return makeAutoreleased<ChoosingHost>(); }
    // Does nothing, as the test looks at the picker being opened and who its delegate is, not at
    // what follows a choice.
    void studentSelected(StudentModel*) override {}
    bool studentSelectionCanceled() override { return true; }
};

TEST_F(CurriculumPage, TheLearnerButtonOpensTheLearnerChoiceForAHostThatTakesIt) {
    struct Case {
        const char* name;
        bool hostTakesTheChoice;
    };
    runScene();
    for (const Case& c : {Case{"parents' area", true}, Case{"a plain scene", false}}) {
        SCOPED_TRACE(c.name);
        SceneNode* host = c.hostTakesTheChoice ? static_cast<SceneNode*>(ChoosingHost::create()) : SceneNode::create();
        Scene* scene = Scene::create();
        scene->addChild(host);
        // Gives the second case a scene of its own. Otherwise the picker opened by the first case
        // could still be found, and the check that none opens would fail.
        director()->popToRootScene();
        director()->replaceScene(scene);
        tick();
        Session* session = Session::getSharedInstance();
        Page* page = Page::create();
        // Built by hand instead of through curriculumPage(), because the page must sit under the
        // host being tried. It has no parent yet during this call, so it can learn about its host
        // only later.
        page->initWithStudentIdAndWithStudentLoginAndBackgroundPositionAndBackgroundContentSizeAndHideChangeStudentControl(
            session->getLoggedInStudentId(), session->getLoggedInStudentLogin(), PointF(W() / 2.0f, H() / 2.0f),
            SizeF(W(), H()), false);
        host->addChild(page);
        auto* button = page->getChildByTagAs<IconWithText>(Page::kStudentNameButtonTag);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getLabel()->getString(), "Mia");
        // The button's position is given in its parent's space, so the parent converts it to world
        // coordinates.
        tapAt(button->getParent()->toWorldSpace(button->getPosition()));
        tick();
        Scene* running = director()->getRunningScene();
        auto* picker = running ? running->getChildByTagAs<SelectUserLayer>(SelectUserLayer::kLayerTag) : nullptr;
        if (c.hostTakesTheChoice) {
            ASSERT_NE(picker, nullptr);
            // The host is held as a plain node, so the cast reaches its delegate side; the picker
            // must report back to this very host.
            EXPECT_EQ(picker->getDelegate(), dynamic_cast<SelectUserDelegate*>(host));
            EXPECT_FALSE(picker->getCanDeleteStudents());
        } else {
            EXPECT_EQ(picker, nullptr);
            // Without a delegate to report to, the tap opens no picker and leaves a log line, so
            // the learner stays the same.
            EXPECT_TRUE(logged("The skill page's host takes no learner choice: the learner stays"));
        }
    }
}

}  // namespace
