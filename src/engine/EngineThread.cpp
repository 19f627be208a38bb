#include "engine/EngineThread.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

namespace {
std::mutex queueMutex;
std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> tasks;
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
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        batch.swap(queue());
    }
    for (auto& task : batch) {
        if (task) task();
    }
}

std::size_t EngineThread::pendingTaskCount() {
    std::lock_guard<std::mutex> lock(queueMutex);
    return queue().size();
}

void EngineThread::discardPendingTasks() {
    std::deque<std::function<void()>> dropped;
    std::lock_guard<std::mutex> lock(queueMutex);
    dropped.swap(queue());
}

void EngineThread_checkCurrent(const char* where) {
    if (!EngineThread::isCurrent()) {
        std::fprintf(stderr, "engine-thread call from another thread: %s\n", where);
        std::abort();
    }
}
