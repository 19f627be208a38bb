/*
 * Keeps a mutex-guarded queue of tasks that other threads fill and the engine thread empties.
 * Posting appends; running swaps the whole queue out under the lock and calls the tasks unlocked,
 * so a task may itself post without blocking. The engine thread's id is that of the first caller
 * to need it until bindToCurrentThread replaces it, and no lock covers it, so bind before other
 * threads ask.
 */
#include "engine/EngineThread.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/FrameGuard.h"
#include "engine/TypeNames.h"

namespace {
std::mutex queueMutex;
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> tasks;
    return tasks;
}
std::thread::id& engineThreadId() {
    static std::thread::id id = std::this_thread::get_id();
    return id;
}
}  // namespace

void EngineThread::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(queueMutex);
    queue().push_back(std::move(task));
}

bool EngineThread::isCurrent() { return std::this_thread::get_id() == engineThreadId(); }

void EngineThread::bindToCurrentThread() { engineThreadId() = std::this_thread::get_id(); }

void EngineThread::runPendingTasks() {
    // The batch keeps its capacity from frame to frame, so a steady stream of
    // tasks allocates nothing here; a task that runs the queue itself gets a
    // batch of its own.
    static std::vector<std::function<void()>> reusable;
    static bool running = false;
    std::vector<std::function<void()>> nested;
    // running marks a call made from inside a task, which must not swap the vector the outer call
    // is looping over.
    std::vector<std::function<void()>>& batch = running ? nested : reusable;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        if (queue().empty()) return;
        batch.swap(queue());
    }
    const bool outer = !running;
    running = true;
    for (auto& task : batch) {
        if (!task) continue;
        try {
            task();
        } catch (...) {
            FrameGuard::reportCaughtException("the hand-off task " + TypeNames::readable(task.target_type()),
                                              nullptr);
        }
    }
    // Cleared while running is still set: a task's destructor that runs the queue must not be
    // given this batch.
    batch.clear();
    if (outer) running = false;
}

std::size_t EngineThread::pendingTaskCount() {
    std::lock_guard<std::mutex> lock(queueMutex);
    return queue().size();
}

void EngineThread::discardPendingTasks() {
    // Declared before the lock, so the tasks are destroyed after it is released and their
    // destructors may post.
    std::vector<std::function<void()>> dropped;
    std::lock_guard<std::mutex> lock(queueMutex);
    dropped.swap(queue());
}

void EngineThread_checkCurrent(const char* where) {
    if (!EngineThread::isCurrent()) {
        std::fprintf(stderr, "engine-thread call from another thread: %s\n", where);
        std::abort();
    }
}
