#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

// Runs jobs off the engine thread. Each task type has a worker thread of its
// own: a type's jobs run one at a time, in the order they were handed over;
// different types run side by side. A job's completion runs on the engine
// thread (through EngineThread::post) after its task has finished, so a type's
// completions arrive in order. Tasks may use SQLite, never nodes or the hub.
// Each worker drains its own release pool after every task.
//
// In deterministic mode (tests) nothing runs by itself: `runNextTask` runs the
// oldest waiting job on its worker thread and returns when the task is done,
// so a test can hold a job back.
class BackgroundTaskPool {
public:
    using Task = std::function<void()>;
    using Completion = std::function<void(void* param)>;

    static BackgroundTaskPool* getInstance();

    BackgroundTaskPool();
    ~BackgroundTaskPool();  // waits for the running tasks, drops waiting ones
    BackgroundTaskPool(const BackgroundTaskPool&) = delete;
    BackgroundTaskPool& operator=(const BackgroundTaskPool&) = delete;

    // Any thread. Either function may be empty.
    void enqueue(int type, Task task, Completion completion = Completion(), void* param = nullptr);

    void setDeterministic(bool deterministic);
    bool isDeterministic() const;
    // Deterministic mode: runs the oldest waiting job (of any type, or of the
    // given type) and returns true when there was one.
    bool runNextTask();
    bool runNextTask(int type);

    std::size_t pendingTaskCount() const;  // waiting, not yet started
    // Blocks until no job waits or runs (real-thread mode; tests and shutdown).
    void waitUntilIdle();
    // Stops and joins the workers after their current task; waiting jobs are
    // dropped. Workers start again on the next enqueue.
    void shutdown();

private:
    struct Job {
        std::uint64_t order;
        Task task;
        Completion completion;
        void* param;
    };
    struct Worker {
        std::deque<Job> jobs;
        std::thread thread;
        int grants = 0;  // deterministic mode: jobs allowed to start
        bool running = false;
    };
    void workerLoop(int type, Worker* worker);
    bool runNext(bool anyType, int type);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<int, std::unique_ptr<Worker>> workers_;
    std::uint64_t nextOrder_ = 0;
    bool deterministic_ = false;
    bool stopping_ = false;
    std::uint64_t generation_ = 0;  // bumped by shutdown, which frees the workers
};
