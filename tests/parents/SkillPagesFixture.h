#pragma once
// A device for the parents' skill pages: the navigation screens' device (see
// ScreensFixture: a phone window of 1366 x 768, the shipped learner database
// and English texts in a fresh data folder, analytics and notifications
// recorded) with the learner "Mia" of grade G1 logged in, the background
// pool held back until a test runs its jobs, and the sheets of the board.
//
//   curriculumPage(hidden)     the curriculum page of the logged-in learner in the running scene
//   switchTagged(node, tag)    the switch of that tag anywhere under the node
//   tapSwitch(control)         a tap on its middle, with the page scrolled to show it
//   tapInPage(node)            the same for any node
//   runSkillJobs()             every waiting skill update, then its completion on the engine thread
//   enabledSkills()            the ids of Mia's skills whose summaries are all enabled (read from the store)
//   skillsOfTopic(code)        the ids of the topic's skills, in id order
//   queryInt / queryText       the first column of the first row
#include <set>
#include <string>
#include <vector>

#include "app/Session.h"
#include "board/controls/ControlsLayerNeighbours.h"
#include "data/sql/SqlStatement.h"
#include "engine/BackgroundTaskPool.h"
#include "engine/ControlSwitch.h"
#include "engine/EngineThread.h"
#include "engine/ScrollView.h"
#include "engine/SettingsStore.h"
#include "parents/SkillFilterParentView.h"
#include "screens/ScreensFixture.h"

class SkillPagesFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        pool()->setDeterministic(true);
        for (const char* sheet : {"Assets/image/activities/math/pindromenu/candies/candies.plist",
                                  "Assets/image/tessavon/geometry/geometry.plist",
                                  "Assets/image/tessavon/fractions/fractions.plist",
                                  "Assets/image/tessavon/buttons/buttons.plist",
                                  "Assets/image/tessavon/controlbuttons/control-buttons.plist"}) {
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        }
        StudentModel* mia = learner("Mia", 1);
        ASSERT_NE(mia, nullptr);
        mia_ = mia->entityIdValue();
        Session::getSharedInstance()->beginSessionFor(mia);
        // The learner's own jobs (the parent password's hash) end here, so
        // that a test's waiting jobs are skill updates only.
        while (pool()->runNextTask()) {
        }
        EngineThread::runPendingTasks();
    }

    void TearDown() override {
        director()->reset();
        drain();
        runSkillJobs();
        pool()->setDeterministic(false);
        pool()->waitUntilIdle();
        EngineThread::runPendingTasks();
        Session::getSharedInstance()->terminateSession();
        ControlsLayerNeighbours::reset();
        ScreensFixture::TearDown();
    }

    static BackgroundTaskPool* pool() { return BackgroundTaskPool::getInstance(); }

    // Every waiting skill update in turn, each completion right after its job.
    static int runSkillJobs() {
        int jobs = 0;
        while (pool()->runNextTask(0)) {
            ++jobs;
            EngineThread::runPendingTasks();
        }
        EngineThread::runPendingTasks();
        return jobs;
    }

    // A skill page of the logged-in learner in the running scene, framed as
    // the parents' area frames it.
    template <class Page>
    Page* skillPage(bool hideChangeStudentControl = false) {
        Session* session = Session::getSharedInstance();
        Page* page = Page::create();
        page->initWithStudentIdAndWithStudentLoginAndBackgroundPositionAndBackgroundContentSizeAndHideChangeStudentControl(
            session->getLoggedInStudentId(), session->getLoggedInStudentLogin(), PointF(W() / 2.0f, 0.445f * H()),
            SizeF(W(), 0.89f * H()), hideChangeStudentControl);
        sceneWith(page);
        return page;
    }
    SkillFilterParentView* curriculumPage(bool hideChangeStudentControl = false) {
        return skillPage<SkillFilterParentView>(hideChangeStudentControl);
    }

    static ControlSwitch* switchTagged(SceneNode* node, int tag) {
        if (node == nullptr) return nullptr;
        auto* control = dynamic_cast<ControlSwitch*>(node);
        if (control != nullptr && control->getTag() == tag) return control;
        const auto* scroll = dynamic_cast<ScrollView*>(node);
        for (SceneNode* child : scroll ? scroll->getChildren() : node->getChildren()) {
            if (ControlSwitch* found = switchTagged(child, tag)) return found;
        }
        return nullptr;
    }

    // Scrolls the page so that the switch is in the middle of it, then taps it.
    void tapSwitch(ControlSwitch* control) {
        ASSERT_NE(control, nullptr);
        tapInPage(control);
    }
    // The same for any node inside a page's scroll view (or outside one).
    void tapInPage(SceneNode* node) {
        ScrollView* scroll = nullptr;
        for (SceneNode* up = node->getParent(); up != nullptr && scroll == nullptr; up = up->getParent()) {
            scroll = dynamic_cast<ScrollView*>(up);
        }
        const SizeF size = node->getContentSize();
        const PointF middle(size.width / 2.0f, size.height / 2.0f);
        if (scroll != nullptr) {
            const float y = scroll->toNodeSpace(node->toWorldSpace(middle)).y;
            const PointF inner = scroll->getInnerContainerPosition();
            scroll->setInnerContainerPosition(PointF(inner.x, inner.y + scroll->getContentSize().height / 2.0f - y));
        }
        tapAt(node->toWorldSpace(middle));
    }

    std::set<int> enabledSkills() const {
        std::set<int> skills;
        SqlStatement rows = SQLDataStore::getDatabase().prepare(
            "select st.skillId from StudentSkillSummaries s join SkillTypes st on s.skillTypeId = st.entityId "
            "where s.studentId = ? group by st.skillId having min(s.isEnabled) = 1");
        rows << mia_;
        rows.forEachRow([&skills](const SqlRow& row) { skills.insert(row.getInt(0)); });
        return skills;
    }

    static std::vector<int> skillsOfTopic(const std::string& code) {
        std::vector<int> skills;
        SqlStatement rows = SQLDataStore::getDatabase().prepare(
            "select s.entityId from Skills s join Topics t on s.topicId = t.entityId where t.code = ? "
            "order by s.entityId");
        rows << code;
        rows.forEachRow([&skills](const SqlRow& row) { skills.push_back(row.getInt(0)); });
        return skills;
    }

    static int queryInt(const std::string& sql) {
        return SQLDataStore::getDatabase().prepare(sql).readInt().value_or(-1);
    }
    static std::string queryText(const std::string& sql) {
        return SQLDataStore::getDatabase().prepare(sql).readText().value_or("?");
    }

    static bool gradeLockHeld() {
        return SettingsStore::getInstance()->getBoolForKey(SkillFilterParentView::kGradeLock);
    }

    int mia_ = 0;
};
