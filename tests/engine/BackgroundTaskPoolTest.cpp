/*
 * Runs BackgroundTaskPool both with free-running worker threads and in its deterministic mode,
 * where held jobs run one by one as the test calls runNextTask. A job is a type number, a task
 * and, if wanted, a completion with its parameter. Tasks write to a shared Journal from the
 * workers, while completions write to it once the test calls EngineThread::runPendingTasks. The
 * tests therefore read results after waitUntilIdle or runNextTask returns, and completion results
 * after a further hand-off run. The fixture makes the test's own thread the engine thread and
 * shuts the pool down at the end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/AndroidLog.h"
#include "engine/BackgroundTaskPool.h"
#include "engine/BoxedString.h"
#include "engine/EngineThread.h"

namespace {

// What the jobs did, as the engine thread sees it after the hand-off.
struct Journal {
    // Guards the two task vectors, which workers push to. The completion vectors are filled
    // without it, because completions run on the engine thread, which is also the thread that
    // reads them.
    std::mutex mutex;
    std::vector<int> tasks;
    std::vector<int> completions;
    std::vector<bool> tasksOnEngineThread;
    std::vector<bool> completionsOnEngineThread;
    // Tasks inside their body at this moment; mostAtOnce keeps the highest value this has reached.
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};

    // The task waits up to `company` for a second job to run beside it, so
    // jobs that may overlap do overlap, whatever the threads' timing.
    BackgroundTaskPool::Task task(int id, std::chrono::milliseconds company = std::chrono::milliseconds(2)) {
        return [this, id, company] {
            int now = ++running;
            int seen = mostAtOnce.load();
            // Raises the maximum without a lock. A failed exchange reloads seen, so with now at 2
            // and seen at 1 the loop either stores 2 or finds that another thread already stored
            // at least 2 and stops.
            while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now)) {
            }
            const auto until = std::chrono::steady_clock::now() + company;
            // The wait ends as soon as two tasks have ever overlapped, so a long company costs
            // time only when no overlap happens. For jobs that must not overlap, the full wait is
            // what gives a wrong overlap its chance to show.
            while (mostAtOnce.load() < 2 && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
            {
                std::lock_guard<std::mutex> lock(mutex);
                tasks.push_back(id);
                tasksOnEngineThread.push_back(EngineThread::isCurrent());
            }
            // Comes last, so a task counts as running until its result is recorded.
            --running;
        };
    }
    BackgroundTaskPool::Completion completion() {
        return [this](void* param) {
            // The parameter must point to an int that lives until the hand-off run, which is why
            // the tests pass elements of ids_.
            completions.push_back(*static_cast<int*>(param));
            completionsOnEngineThread.push_back(EngineThread::isCurrent());
        };
    }
};

class BackgroundTaskPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineThread::bindToCurrentThread();
        // Drops hand-offs left in the shared engine queue, so a completion from an earlier test
        // cannot run in this one.
        EngineThread::discardPendingTasks();
        // Each element holds its own index, so a completion given &ids_[i] records the number of
        // job i.
        for (int i = 0; i < 40; ++i) ids_[i] = i;
    }
    void TearDown() override {
        // Must happen while the journal still exists. Members are destroyed in reverse order, so
        // journal_ would go before pool_, and the tasks hold a pointer to it.
        pool_.shutdown();
        EngineThread::discardPendingTasks();
    }
    BackgroundTaskPool pool_;
    Journal journal_;
    int ids_[40];
};

TEST_F(BackgroundTaskPoolTest, ARealWorkerRunsATypesJobsOneAtATimeInOrder) {
    for (int i = 0; i < 40; ++i) pool_.enqueue(0, journal_.task(i), journal_.completion(), &ids_[i]);
    pool_.waitUntilIdle();
    EXPECT_EQ(journal_.mostAtOnce.load(), 1);
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i) expected.push_back(i);
    EXPECT_EQ(journal_.tasks, expected);
    EXPECT_EQ(journal_.tasksOnEngineThread, std::vector<bool>(40, false));

    // Completions wait for the engine thread's next hand-off run.
    EXPECT_TRUE(journal_.completions.empty());
    EngineThread::runPendingTasks();
    EXPECT_EQ(journal_.completions, expected);
    EXPECT_EQ(journal_.completionsOnEngineThread, std::vector<bool>(40, true));
}

TEST_F(BackgroundTaskPoolTest, TheOverlapCheckSeesJobsOfTwoTypesSideBySide) {
    // The same check as above, on jobs that may overlap: it must see them do so.
    pool_.enqueue(0, journal_.task(0, std::chrono::seconds(10)));
    // Each job waits up to ten seconds for the other, so the limit is reached only if the two
    // types do not run side by side.
    pool_.enqueue(1, journal_.task(1, std::chrono::seconds(10)));
    pool_.waitUntilIdle();
    EXPECT_EQ(journal_.mostAtOnce.load(), 2);
    EXPECT_EQ(journal_.tasks.size(), 2u);
}

TEST_F(BackgroundTaskPoolTest, JobsOfOneTypeHandedOverFromSeveralThreadsRunOneAtATime) {
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([this, t] {
            // The ids run from 0 to 19, five per sender. The order between senders is up to the
            // scheduler, so the test checks the count and the overlap but not the sequence.
            for (int i = 0; i < 5; ++i) pool_.enqueue(3, journal_.task(t * 5 + i));
        });
    }
    for (auto& s : senders) s.join();
    pool_.waitUntilIdle();
    EXPECT_EQ(journal_.mostAtOnce.load(), 1);
    EXPECT_EQ(journal_.tasks.size(), 20u);
}

TEST_F(BackgroundTaskPoolTest, JobsHandedOverFromSeveralThreadsAllRun) {
    std::vector<std::thread> senders;
    std::atomic<int> done{0};
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([&] {
            for (int i = 0; i < 25; ++i) pool_.enqueue(0, [&] { ++done; });
        });
    }
    // The jobs refer to done on this stack frame, so the senders are joined and the pool is idle
    // before it goes out of scope.
    for (auto& s : senders) s.join();
    pool_.waitUntilIdle();
    EXPECT_EQ(done.load(), 100);
}

TEST_F(BackgroundTaskPoolTest, DifferentTypesDoNotWaitForEachOther) {
    std::promise<void> otherTypeRan;
    std::future<void> seen = otherTypeRan.get_future();
    std::atomic<bool> sawIt{false};
    // This job blocks until the job of type 2 sets the promise. If the types shared one queue, the
    // wait would run out after ten seconds and sawIt would stay false.
    pool_.enqueue(1, [&] { sawIt = seen.wait_for(std::chrono::seconds(10)) == std::future_status::ready; });
    pool_.enqueue(2, [&] { otherTypeRan.set_value(); });
    pool_.waitUntilIdle();
    EXPECT_TRUE(sawIt.load());
}

TEST_F(BackgroundTaskPoolTest, DeterministicModeRunsJobsOnlyWhenAskedInHandOverOrder) {
    pool_.setDeterministic(true);
    pool_.enqueue(0, journal_.task(0), journal_.completion(), &ids_[0]);
    pool_.enqueue(1, journal_.task(1), journal_.completion(), &ids_[1]);
    pool_.enqueue(0, journal_.task(2), journal_.completion(), &ids_[2]);
    pool_.enqueue(1, journal_.task(3), journal_.completion(), &ids_[3]);
    // Gives a worker time to pick up a job by mistake before the next line looks.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(journal_.tasks.empty());  // held
    EXPECT_EQ(pool_.pendingTaskCount(), 4u);

    ASSERT_TRUE(pool_.runNextTask());
    EXPECT_EQ(journal_.tasks, (std::vector<int>{0}));
    // Asks for the oldest job of type 1, which is id 1. The later calls without a type take ids 2
    // and 3, whatever their types.
    ASSERT_TRUE(pool_.runNextTask(1));
    EXPECT_EQ(journal_.tasks, (std::vector<int>{0, 1}));
    EXPECT_EQ(journal_.tasksOnEngineThread, (std::vector<bool>{false, false}));  // still a worker thread

    EXPECT_TRUE(journal_.completions.empty());
    EngineThread::runPendingTasks();
    EXPECT_EQ(journal_.completions, (std::vector<int>{0, 1}));

    ASSERT_TRUE(pool_.runNextTask());
    ASSERT_TRUE(pool_.runNextTask());
    EXPECT_FALSE(pool_.runNextTask());
    // No job of type 7 was handed over, so there is nothing to run.
    EXPECT_FALSE(pool_.runNextTask(7));
    EXPECT_EQ(journal_.tasks, (std::vector<int>{0, 1, 2, 3}));
    EngineThread::runPendingTasks();
    EXPECT_EQ(journal_.completions, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(journal_.completionsOnEngineThread, std::vector<bool>(4, true));
}

TEST_F(BackgroundTaskPoolTest, LeavingDeterministicModeReleasesHeldJobs) {
    pool_.setDeterministic(true);
    pool_.enqueue(0, journal_.task(0));
    pool_.enqueue(0, journal_.task(1));
    ASSERT_TRUE(pool_.runNextTask());
    // Job 1 is still held here; switching the mode has to release it to the workers for
    // waitUntilIdle to see it through.
    pool_.setDeterministic(false);
    pool_.waitUntilIdle();
    EXPECT_EQ(journal_.tasks, (std::vector<int>{0, 1}));
}

TEST_F(BackgroundTaskPoolTest, EachTaskDrainsItsThreadsReleasePool) {
    pool_.setDeterministic(true);
    long before = RefCounted::liveObjectCount();
    std::atomic<long> duringTask{0};
    pool_.enqueue(0, [&] {
        // The string is left to the worker thread's release pool. It counts as alive inside the
        // task and must be gone by the time runNextTask returns.
        BoxedString::create("made on the worker");
        duringTask = RefCounted::liveObjectCount();
    });
    ASSERT_TRUE(pool_.runNextTask());
    EXPECT_EQ(duringTask.load(), before + 1);
    EXPECT_EQ(RefCounted::liveObjectCount(), before);
}

TEST_F(BackgroundTaskPoolTest, AFailingTaskIsLoggedAndItsCompletionStillRuns) {
    AndroidLog::clear();
    pool_.setDeterministic(true);
    // The exception must not end the worker or skip the hand-off: the completion still records
    // ids_[5], which is 5.
    pool_.enqueue(0, [] { throw std::runtime_error("disk full"); }, journal_.completion(), &ids_[5]);
    ASSERT_TRUE(pool_.runNextTask());
    EngineThread::runPendingTasks();
    EXPECT_EQ(journal_.completions, (std::vector<int>{5}));
    auto lines = AndroidLog::lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].tag, "BackgroundTaskPool");
    EXPECT_NE(lines[0].text.find("disk full"), std::string::npos);
}

TEST_F(BackgroundTaskPoolTest, ShutdownStopsWorkersAndTheNextJobStartsThemAgain) {
    pool_.enqueue(0, journal_.task(0));
    pool_.waitUntilIdle();
    pool_.shutdown();
    // The pool has been shut down at this point, so job 1 can run only if enqueue brings workers
    // back.
    pool_.enqueue(0, journal_.task(1));
    pool_.waitUntilIdle();
    EXPECT_EQ(journal_.tasks, (std::vector<int>{0, 1}));
}

}  // namespace
