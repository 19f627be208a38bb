// A parent's finger on the curriculum page of the parents' area, through the
// desktop host on the default phone frame: the page is taller than the
// screen, so the finger drags it up (landing on the master switch, which must
// not flip) and then switches off a skill that lay below the screen's edge;
// a switch dragged up past the list's top cannot be touched there; the
// switches touched in a run's last frames are kept when it ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HostDriver.h"
#include "HostRun.h"
#include "SceneTree.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlRow.h"
#include "data/sql/SqlStatement.h"

namespace fs = std::filesystem;

namespace {

constexpr float kScreenHeight = 618.0f;  // the default frame in design points
constexpr int kMasterSwitchTag = 400;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::set<std::string> skillNames() {
    std::set<std::string> names;
    SqlDatabase shipped = SqlDatabase::open(std::string(Q2_ASSETS_DIR) + "/Assets/db/tessavon-db.sqlite");
    shipped.prepare("select name from Skills").forEachRow([&names](const SqlRow& row) { names.insert(row.getText(0)); });
    return names;
}

// The text of the label on a switch's row, "" without one.
std::string rowLabel(const SceneTreeNode& control) {
    if (control.parent == nullptr || control.parent->children.empty()) return "";
    const SceneTreeNode& label = *control.parent->children.front();
    return label.kind == "TextLabel" ? label.attribute("text") : "";
}

bool isOn(const SceneTreeNode& control) { return control.detail == "on"; }

// A point well inside a switch, as a script touch: its position is its left
// edge at three quarters of its height.
std::string screenPoint(const SceneTreeNode& control) {
    return std::to_string(control.sceneX() + 20.0f) + " " + std::to_string(kScreenHeight - (control.sceneY() - 8.0f));
}

const SceneTreeNode* switchTagged(const SceneTree& tree, int tag) {
    return tree.root()->find([tag](const SceneTreeNode& n) { return n.kind == "ControlSwitch" && n.tag == tag; });
}

bool logged(const std::vector<std::string>& log, const std::string& part) {
    return std::any_of(log.begin(), log.end(), [&part](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

// Starts the host on `data` and plays to the curriculum page, whose tree
// after frame 260 goes to `text`.
::testing::AssertionResult openTheCurriculum(HostDriver& host, const fs::path& data, std::vector<std::string>& log,
                                             std::string& text) {
    if (!host.start({"--data", data.string(), "--seed", "3", "--frames", "100000"})) {
        return ::testing::AssertionFailure() << "the host did not start";
    }
    // The review's "Go!", the video's back key, the home's reports button: its gate.
    if (!host.playTo(100, {"20 touch 1007 41", "40 key 6", "60 touch 82 62"}, log, text)) {
        return ::testing::AssertionFailure() << "no tree at frame 100";
    }
    std::vector<std::string> lines = linesOf(HostRun::gateKeyTouches(text, 110));
    if (lines.empty()) return ::testing::AssertionFailure() << "no gate\n" << text;
    lines.push_back("200 touch 492 56");  // the "Curriculum" tab
    if (!host.playTo(260, lines, log, text)) return ::testing::AssertionFailure() << "no tree at frame 260";
    return ::testing::AssertionSuccess();
}

// The skills the learner's store has on, by name.
std::multiset<std::string> storedSkillsOn(const fs::path& data) {
    std::multiset<std::string> stored;
    SqlDatabase learner = SqlDatabase::open((data / "tessavon-db.sqlite").string());
    learner
        .prepare("select s.name from StudentSkillSummaries ss join SkillTypes st on ss.skillTypeId = st.entityId "
                 "join Skills s on st.skillId = s.entityId group by ss.studentId, s.entityId "
                 "having min(ss.isEnabled) = 1")
        .forEachRow([&stored](const SqlRow& row) { stored.insert(row.getText(0)); });
    return stored;
}

// The page's scroll view, null when the tree shows none.
const SceneTreeNode* scrollViewOf(const SceneTree& page) {
    return page.root()->find([](const SceneTreeNode& n) { return n.kind == "ScrollView"; });
}

// The switches of the skills that are on, in the order of the page.
std::vector<const SceneTreeNode*> skillSwitchesOn(const SceneTreeNode& view) {
    static const std::set<std::string> names = skillNames();
    std::vector<const SceneTreeNode*> on;
    view.forEach([&](const SceneTreeNode& n) {
        if (n.kind == "ControlSwitch" && n.tag % 100 != 0 && names.count(rowLabel(n)) != 0 && isOn(n)) on.push_back(&n);
    });
    return on;
}

std::multiset<std::string> labelsOf(const std::vector<const SceneTreeNode*>& switches) {
    std::multiset<std::string> labels;
    for (const SceneTreeNode* control : switches) labels.insert(rowLabel(*control));
    return labels;
}

// A script's drag straight up or down at `x`, over 20 frames.
std::string dragLine(long frame, float x, float fromY, float toY) {
    return std::to_string(frame) + " drag " + std::to_string(x) + " " + std::to_string(fromY) + " " +
           std::to_string(x) + " " + std::to_string(toY) + " 20";
}

// The curriculum page opened on a fresh data folder of the test's own name.
class HostCurriculumDrag : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("q2-host-curriculum-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        ASSERT_TRUE(openTheCurriculum(host, data, log, text));
    }
    void TearDown() override { fs::remove_all(data); }

    fs::path data;
    HostDriver host;
    std::vector<std::string> log;
    std::string text;
};

TEST_F(HostCurriculumDrag, AFingerScrollsThePageFromAnySwitchAndTurnsOffASkillFromBelowTheEdge) {

    const SceneTree page = SceneTree::parse(text);
    const SceneTreeNode* view = scrollViewOf(page);
    ASSERT_NE(view, nullptr) << text;
    const float bottom = view->sceneY();
    const float top = bottom + view->height;
    const std::vector<const SceneTreeNode*> on = skillSwitchesOn(*view);
    const std::multiset<std::string> shownOn = labelsOf(on);
    const SceneTreeNode* target = nullptr;  // the switched-on skill nearest below the edge
    for (const SceneTreeNode* n : on) {
        if (n->sceneY() < bottom && (target == nullptr || n->sceneY() > target->sceneY())) target = n;
    }
    ASSERT_NE(target, nullptr) << "no skill switched on below the edge\n" << text;
    const int targetTag = target->tag;
    const std::string skill = rowLabel(*target);
    const SceneTreeNode* master = switchTagged(page, kMasterSwitchTag);
    ASSERT_NE(master, nullptr);
    ASSERT_TRUE(isOn(*master));
    ASSERT_GT(master->sceneY(), bottom);
    ASSERT_LT(master->sceneY(), top);

    // Up far enough to bring the skill a third of the way into the window.
    const float distance = bottom - target->sceneY() + view->height / 3.0f;
    const float startY = kScreenHeight - (master->sceneY() - 8.0f);
    ASSERT_GT(startY - distance, 0.0f) << "the drag stays on the screen";
    ASSERT_TRUE(host.playTo(300, {dragLine(270, master->sceneX() + 20.0f, startY, startY - distance)}, log, text));
    const SceneTree scrolled = SceneTree::parse(text);
    const SceneTreeNode* shown = switchTagged(scrolled, targetTag);
    ASSERT_NE(shown, nullptr);
    EXPECT_GT(shown->sceneY(), bottom + 20.0f) << "the skill came up into the window\n" << text;
    EXPECT_LT(shown->sceneY(), top);
    ASSERT_TRUE(isOn(*switchTagged(scrolled, kMasterSwitchTag))) << "the finger landed on it but dragged";

    ASSERT_TRUE(host.playTo(400, {"310 touch " + screenPoint(*shown)}, log, text));
    // The switch is written by a background job: the host's end waits for it.
    ASSERT_EQ(host.finish(log), 0);
    EXPECT_TRUE(logged(log, "frame 270: drag at ")) << "the drag begins on the master switch";
    EXPECT_TRUE(logged(log, "in the scene: taken by ControlSwitch name=\"\" tag=400 "));
    EXPECT_TRUE(logged(log, "frame 290: drag's end at ")) << "and ends 20 frames later, the scroll view's";
    EXPECT_TRUE(logged(log, "in the scene: taken by ScrollView name=\"\" tag=98761 "));
    EXPECT_TRUE(logged(log, "frame 310: touch at ")) << "the skill's switch took the touch";
    EXPECT_TRUE(logged(log, "in the scene: taken by ControlSwitch name=\"\" tag=" + std::to_string(targetTag) + " "));

    // The store now has that skill off and every other one as the page showed it.
    std::multiset<std::string> expected = shownOn;
    expected.erase(expected.find(skill));
    EXPECT_EQ(storedSkillsOn(data), expected) << skill << " switched off";
}

TEST_F(HostCurriculumDrag, ASwitchDraggedAboveTheListCannotBeTouchedThere) {

    const SceneTree page = SceneTree::parse(text);
    const SceneTreeNode* view = scrollViewOf(page);
    ASSERT_NE(view, nullptr) << text;
    const float top = view->sceneY() + view->height;
    const std::vector<const SceneTreeNode*> on = skillSwitchesOn(*view);
    const std::multiset<std::string> shownOn = labelsOf(on);
    const SceneTreeNode* target = nullptr;  // the highest switched-on skill below the window
    for (const SceneTreeNode* n : on) {
        if (n->sceneY() < view->sceneY() && (target == nullptr || n->sceneY() > target->sceneY())) target = n;
    }
    ASSERT_NE(target, nullptr) << "no skill switched on below the window\n" << text;
    const int targetTag = target->tag;
    const std::string skill = rowLabel(*target);

    // From the screen's bottom edge up to its top, past the window's top: the
    // switch goes up along with the page, to 60 points above the window.
    const float startY = kScreenHeight - 8.0f;
    const float distance = top + 60.0f - target->sceneY();
    ASSERT_GT(startY - distance, 0.0f) << "the drag stays on the screen";
    ASSERT_TRUE(host.playTo(300, {dragLine(270, target->sceneX() + 20.0f, startY, startY - distance)}, log, text));
    const SceneTree scrolled = SceneTree::parse(text);
    const SceneTreeNode* hidden = switchTagged(scrolled, targetTag);
    ASSERT_NE(hidden, nullptr);
    ASSERT_GT(hidden->sceneY() - 8.0f, top) << "where the touch goes lies above the window\n" << text;
    ASSERT_LT(hidden->sceneY(), kScreenHeight);

    ASSERT_TRUE(host.playTo(400, {"310 touch " + screenPoint(*hidden)}, log, text));
    ASSERT_EQ(host.finish(log), 0);
    const auto touch = std::find_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find("frame 310: touch at ") != std::string::npos;
    });
    ASSERT_NE(touch, log.end());
    EXPECT_EQ(touch->find("ControlSwitch"), std::string::npos) << *touch;
    EXPECT_EQ(storedSkillsOn(data), shownOn) << skill << " stays on, and so does every other one";
}

// Each switch is written by a job of the background pool, one after the
// other: a run that ends on its touches still keeps every one of them.
TEST_F(HostCurriculumDrag, SwitchesTouchedInTheLastFramesOfARunAreKept) {
    const SceneTree opened = SceneTree::parse(text);
    const SceneTreeNode* master = switchTagged(opened, kMasterSwitchTag);
    ASSERT_NE(master, nullptr);
    // The page lifted 300 points from the master switch: skills come into the window.
    const float startY = kScreenHeight - (master->sceneY() - 8.0f);
    ASSERT_TRUE(host.playTo(300, {dragLine(270, master->sceneX() + 20.0f, startY, startY - 300.0f)}, log, text));

    const SceneTree page = SceneTree::parse(text);
    const SceneTreeNode* view = scrollViewOf(page);
    ASSERT_NE(view, nullptr) << text;
    const float bottom = view->sceneY();
    const float top = bottom + view->height;
    const std::vector<const SceneTreeNode*> on = skillSwitchesOn(*view);
    std::multiset<std::string> shownOn = labelsOf(on);
    std::vector<std::string> lines;
    for (const SceneTreeNode* n : on) {
        if (n->sceneY() <= bottom + 10.0f || n->sceneY() >= top - 40.0f || lines.size() == 4) continue;
        lines.push_back(std::to_string(310 + lines.size()) + " touch " + screenPoint(*n));
        shownOn.erase(shownOn.find(rowLabel(*n)));
    }
    ASSERT_GE(lines.size(), 2u) << "too few skills switched on inside the window\n" << text;
    // The input ends with the last touch: the run ends after its frame.
    const std::string last = "frame " + std::to_string(310 + lines.size() - 1) + ": touch at ";
    ASSERT_TRUE(host.playUntil(lines, last, log)) << "the last touch was not played";
    ASSERT_EQ(host.finish(log), 0);
    EXPECT_EQ(storedSkillsOn(data), shownOn) << "every switch touched, and only those, is off";
}

}  // namespace
