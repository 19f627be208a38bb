// The numbers of the skill filter's hand-overs, by which a caller knows that
// the update it handed over (and not an earlier one) has completed.
#include <gtest/gtest.h>

#include "LearnerStoreFixture.h"
#include "data/FacadeFactory.h"
#include "data/facades/SkillFilterJob.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "engine/BackgroundTaskPool.h"
#include "engine/EngineThread.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"

namespace {

// Steps two skill filter hand-overs by hand and checks that the completion number an observer
// reads is that of the job that just posted. The fixture switches the shared background pool to
// deterministic mode, so that the test itself runs the jobs one at a time, and runs the engine
// thread's pending tasks after each one to deliver its notification. TearDown has to undo the
// mode, since the pool is a process-wide instance.
class SkillUpdateNumbers : public LearnerStoreFixture {
protected:
    void SetUp() override {
        LearnerStoreFixture::SetUp();
        pool()->setDeterministic(true);
    }
    void TearDown() override {
        pool()->setDeterministic(false);
        pool()->waitUntilIdle();
        EngineThread::runPendingTasks();
        LearnerStoreFixture::TearDown();
    }
    static BackgroundTaskPool* pool() { return BackgroundTaskPool::getInstance(); }
    static void handOver() {
        FacadeFactory::getSharedStudentSkillSummaryFacadeInstance()->updateIsEnabledForAndSkillsIsEnabled(
            RefArray::create());
    }
};

TEST_F(SkillUpdateNumbers, EachCompletionRecordsTheNumberOfItsHandOverAsItPosts) {
    const std::uint64_t before = SkillFilterJob::lastHandedOver();
    handOver();
    handOver();
    EXPECT_EQ(SkillFilterJob::lastHandedOver(), before + 2);
    const std::uint64_t completedBefore = SkillFilterJob::lastCompleted();
    // Both jobs are handed over but neither has run yet, so the completed number must still be
    // below the first of the two.
    EXPECT_LT(completedBefore, before + 1);

    std::vector<std::uint64_t> seenByObservers;
    RefPtr<RefArray> observer(RefArray::create());
    NotificationHub::getInstance()->addObserver(
        observer.get(), [&seenByObservers](RefCounted*) { seenByObservers.push_back(SkillFilterJob::lastCompleted()); },
        "studentGradeChangedSuccessfully");
    // Running the engine thread's tasks inside the loop lets the observer read the number before
    // the next job can change it. With before at 4, it sees 5 and then 6.
    for (int job = 0; job < 2; ++job) {
        ASSERT_TRUE(pool()->runNextTask(0));
        EngineThread::runPendingTasks();
    }
    // The callback holds seenByObservers by reference, so it has to be removed before that vector
    // goes out of scope.
    NotificationHub::getInstance()->removeAllObservers(observer.get());
    EXPECT_EQ(seenByObservers, (std::vector<std::uint64_t>{before + 1, before + 2}));
}

}  // namespace
