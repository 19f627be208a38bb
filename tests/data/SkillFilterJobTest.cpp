/*
 * Drives the background job that switches skills on or off for a learner, from hand-over to the
 * posts that end it. The pool is put into deterministic mode, so a handed-over job waits until the
 * test calls runNextTask; its completion then waits until runPendingTasks runs it on the engine
 * thread. A test has to make both calls, in that order, before it looks for posts, while table
 * changes show after the first. The last case uses a real worker to check the locking between the
 * two threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "LearnerStoreFixture.h"
#include "data/SQLDataStore.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/models/SkillFilterUpdateData.h"
#include "data/models/StudentModel.h"
#include "data/sql/SqlStatement.h"
#include "engine/BackgroundTaskPool.h"
#include "engine/BoxedValues.h"
#include "engine/EngineThread.h"
#include "engine/RefArray.h"

namespace {
StudentSkillSummaryFacade* summaries() { return FacadeFactory::getSharedStudentSkillSummaryFacadeInstance(); }
}

class SkillFilterJob : public LearnerStoreFixture {
protected:
    void SetUp() override {
        LearnerStoreFixture::SetUp();
        mia = createLearner("Mia", "G3")->entityIdValue();
        pool().setDeterministic(true);
    }
    void TearDown() override {
        // The order matters: in deterministic mode a queued job starts through runNextTask, so the
        // mode goes off before the wait, and completions left over run before the base fixture is
        // torn down.
        pool().setDeterministic(false);
        pool().waitUntilIdle();
        EngineThread::runPendingTasks();
        LearnerStoreFixture::TearDown();
    }
    static BackgroundTaskPool& pool() { return *BackgroundTaskPool::getInstance(); }

    SkillFilterUpdateData* update(std::initializer_list<int> skills, bool on) {
        SkillFilterUpdateData* data = SkillFilterUpdateData::create();
        RefArray* ids = RefArray::create();
        for (int skill : skills) ids->append(BoxedInteger::create(skill));
        data->setSkillIds(ids);
        data->setStudentId(BoxedInteger::create(mia));
        data->setIsOn(on);
        return data;
    }
    // Counts summaries, not skills: a skill with several skill types can give more than 1, so
    // callers compare with the number of types or with 0.
    int enabled(int skillId) {
        return queryInt("select count(*) from StudentSkillSummaries sss join SkillTypes st on sss.skillTypeId = "
                        "st.entityId where sss.isEnabled = 1 and st.skillId = " + std::to_string(skillId) +
                        " and sss.studentId = " + std::to_string(mia));
    }
    int mia = 0;
};

TEST_F(SkillFilterJob, SwitchingOnAnnouncesEachEnabledSummaryAfterTheJob) {
    // Skill 1 (a G1 skill) is off for a G3 learner; its domain is turned off too.
    exec("update StudentDomains set isEnabled = 0 where domainId = 1 and studentId = " + std::to_string(mia));
    clearPosts();
    summaries()->updateIsEnabledForAndSkillsIsEnabled(RefArray::createWith({update({1}, true)}));
    drain();  // the job keeps its own reference to the list
    EXPECT_EQ(enabled(1), 0) << "nothing happens before the job runs";
    ASSERT_TRUE(pool().runNextTask(0));
    EXPECT_EQ(enabled(1), queryInt("select count(*) from SkillTypes where skillId = 1"));
    EXPECT_EQ(queryInt("select isEnabled from StudentDomains where domainId = 1 and studentId = " + std::to_string(mia)), 1);
    EXPECT_TRUE(postNames().empty()) << "the completion runs on the engine thread";
    EngineThread::runPendingTasks();
    // The general announcement has to come first, ahead of the posts for single summaries.
    EXPECT_EQ(postNames().front(), "studentGradeChangedSuccessfully");
    EXPECT_EQ(static_cast<int>(posts("kStudentSkillSummaryUpdated").size()), enabled(1));
    EXPECT_TRUE(logged("I have been called after Successful updation of the student skill"));
}

TEST_F(SkillFilterJob, SwitchingOffPostsNoSummaryUpdates) {
    summaries()->updateIsEnabledForAndSkillsIsEnabled(RefArray::createWith({update({13, 37}, false)}));
    ASSERT_TRUE(pool().runNextTask(0));
    EngineThread::runPendingTasks();
    EXPECT_EQ(enabled(13), 0);
    EXPECT_EQ(enabled(37), 0);
    EXPECT_EQ(posts("studentGradeChangedSuccessfully").size(), 1u);
    EXPECT_TRUE(posts("kStudentSkillSummaryUpdated").empty());
}

TEST_F(SkillFilterJob, EmptyListStillCompletes) {
    summaries()->updateIsEnabledForAndSkillsIsEnabled(RefArray::create());
    ASSERT_TRUE(pool().runNextTask(0));
    EngineThread::runPendingTasks();
    EXPECT_EQ(posts("studentGradeChangedSuccessfully").size(), 1u);
}

TEST_F(SkillFilterJob, JobsRunInHandOverOrder) {
    summaries()->updateIsEnabledForAndSkillsIsEnabled(RefArray::createWith({update({13}, false)}));
    summaries()->updateIsEnabledForAndSkillsIsEnabled(RefArray::createWith({update({13}, true)}));
    while (pool().runNextTask(0)) {
    }
    // One call runs both completions, and each posts for itself. Had the jobs run the other way
    // round, skill 13 would end up off and the count below would be 0.
    EngineThread::runPendingTasks();
    EXPECT_GT(enabled(13), 0) << "the later switch wins";
    EXPECT_EQ(posts("studentGradeChangedSuccessfully").size(), 2u);
}

TEST_F(SkillFilterJob, FailureRollsBackAndStillCompletes) {
    // A learner table that cannot be written makes the domain step fail after
    // the summaries were switched: both must be undone.
    exec("create trigger failDomains before update on StudentDomains begin select raise(abort, 'no'); end;");
    summaries()->updateIsEnabledForAndSkillsIsEnabled(RefArray::createWith({update({13}, false)}));
    ASSERT_TRUE(pool().runNextTask(0));
    EngineThread::runPendingTasks();
    // The job was to switch skill 13 off, so a count above 0 shows that its summary change was
    // undone along with the failed domain step.
    EXPECT_GT(enabled(13), 0);
    EXPECT_TRUE(logged("rolled back"));
    EXPECT_EQ(posts("studentGradeChangedSuccessfully").size(), 1u);
    exec("drop trigger failDomains");
    // The connection is usable again: no transaction was left open.
    summaries()->updateIsEnabledForAndSkillsIsEnabled(RefArray::createWith({update({13}, false)}));
    ASSERT_TRUE(pool().runNextTask(0));
    EXPECT_EQ(enabled(13), 0);
}

TEST_F(SkillFilterJob, RealWorkerHoldsTheConnectionAgainstTheEngineThread) {
    // Skill 13 starts off and ends off; the job switches it on and off many
    // times in between. A read that lands inside the job's transaction sees
    // it on; one that waits for the whole job sees it off.
    summaries()->updateIsEnabledForAndSkillsIsEnabled(RefArray::createWith({update({13, 37}, false)}));
    ASSERT_TRUE(pool().runNextTask(0));
    EngineThread::runPendingTasks();
    ASSERT_EQ(enabled(13), 0);
    // The preparing job has already posted the name that the reading loop waits for; if it stayed
    // recorded, that loop would end at once without a read.
    clearPosts();

    pool().setDeterministic(false);
    RefArray* list = RefArray::create();
    // Even steps switch on and odd ones off, so skill 13 keeps flipping during the job. Step 2999
    // already ends with off, and the extra entry after the loop fixes that final state whatever
    // the loop length.
    for (int i = 0; i < 3000; ++i) list->append(update({13, 37}, i % 2 == 0));
    list->append(update({13, 37}, false));
    summaries()->updateIsEnabledForAndSkillsIsEnabled(list);
    // SQLite shows a connection its own uncommitted changes, so a read through this shared handle
    // could see the job's intermediate states if nothing held it back.
    SqlDatabase shared = SQLDataStore::getDatabase();
    const std::string read = "select count(*) from StudentSkillSummaries sss join SkillTypes st on sss.skillTypeId = "
                             "st.entityId where sss.isEnabled = 1 and st.skillId = 13 and sss.studentId = " +
                             std::to_string(mia);
    int reads = 0;
    int sawInside = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Read once the job has started: with the lock the first read waits for
    // its end, without it the reads land inside it.
    while (pool().pendingTaskCount() > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    while (posts("studentGradeChangedSuccessfully").empty() && std::chrono::steady_clock::now() < deadline) {
        ++reads;
        // A query without a value becomes -1 and counts as a bad read, so it cannot pass for the
        // expected 0.
        if (shared.prepare(read).readInt().value_or(-1) != 0) ++sawInside;
        // Needed for the loop to end early: the completion, which posts the awaited name, runs on
        // this thread.
        EngineThread::runPendingTasks();
    }
    pool().waitUntilIdle();
    EngineThread::runPendingTasks();
    EXPECT_EQ(sawInside, 0) << "of " << reads << " reads, some saw the job half done";
    // Without a single read, the zero above would prove nothing.
    EXPECT_GE(reads, 1);
    EXPECT_EQ(enabled(13), 0);
    EXPECT_EQ(posts("studentGradeChangedSuccessfully").size(), 1u);
}
