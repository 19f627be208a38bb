/*
 * Runs queued jobs on one thread per type and posts their completions to the engine thread.
 * enqueue creates a worker on first use, and workerLoop takes its jobs from the front. One mutex
 * guards the queues, flags and counters, and one condition variable announces each change to
 * workers and waiting callers alike. In deterministic mode a worker also needs a grant, which
 * runNext gives before waiting for that job to end.
 */
#include "engine/BackgroundTaskPool.h"

#include <exception>

#include "engine/AndroidLog.h"
#include "engine/EngineThread.h"
#include "engine/RefCounted.h"

BackgroundTaskPool* BackgroundTaskPool::getInstance() {
    // Never destroyed: the host calls shutdown() before it exits.
    static BackgroundTaskPool* pool = new BackgroundTaskPool();
    return pool;
}

BackgroundTaskPool::BackgroundTaskPool() = default;

BackgroundTaskPool::~BackgroundTaskPool() { shutdown(); }

void BackgroundTaskPool::enqueue(int type, Task task, Completion completion, void* param) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto& worker = workers_[type];
    if (!worker) {
        worker.reset(new Worker());
        // The new thread blocks on the mutex held here, so it first looks at its queue after the
        // job below is in it. Its raw Worker pointer stays valid until shutdown has joined it.
        worker->thread = std::thread(&BackgroundTaskPool::workerLoop, this, type, worker.get());
    }
    worker->jobs.push_back(Job{nextOrder_++, std::move(task), std::move(completion), param});
    // Workers, runNext and waitUntilIdle share this condition variable, so waking just one thread
    // could wake the wrong one.
    changed_.notify_all();
}

void BackgroundTaskPool::workerLoop(int type, Worker* worker) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] {
            return stopping_ || (!worker->jobs.empty() && (!deterministic_ || worker->grants > 0));
        });
        // Tested before taking a job, which is how shutdown drops the waiting ones.
        if (stopping_) return;
        Job job = std::move(worker->jobs.front());
        worker->jobs.pop_front();
        // Outside deterministic mode grants is 0 and must not go negative.
        if (worker->grants > 0) --worker->grants;
        // Set under the same lock that removed the job, so waiters cannot see it as neither queued
        // nor running before it has ended.
        worker->running = true;
        // The task runs unlocked, so it may call enqueue itself and other types keep running.
        lock.unlock();

        if (job.task) {
            // An exception leaving a thread function would terminate the process.
            try {
                job.task();
            } catch (const std::exception& e) {
                AndroidLog::print(AndroidLog::ERROR, "BackgroundTaskPool", "a task of type %d failed: %s", type,
                                  e.what());
            } catch (...) {
                AndroidLog::print(AndroidLog::ERROR, "BackgroundTaskPool", "a task of type %d failed", type);
            }
        }
        // Drained before the completion is posted, so an object the completion needs must be held
        // by something other than this pool.
        ReleasePool::current().drain();
        // The completion ends the job even after a failed task, so whatever the
        // job holds (a lock, a retained list) is given back.
        if (job.completion) {
            Completion completion = std::move(job.completion);
            void* param = job.param;
            EngineThread::post([completion, param] { completion(param); });
        }

        lock.lock();
        worker->running = false;
        changed_.notify_all();
    }
}

void BackgroundTaskPool::setDeterministic(bool deterministic) {
    std::lock_guard<std::mutex> lock(mutex_);
    deterministic_ = deterministic;
    // Unused grants are withdrawn, or jobs could start unasked in deterministic mode.
    for (auto& entry : workers_) entry.second->grants = 0;
    changed_.notify_all();
}

bool BackgroundTaskPool::isDeterministic() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return deterministic_;
}

bool BackgroundTaskPool::runNextTask() { return runNext(true, 0); }

bool BackgroundTaskPool::runNextTask(int type) { return runNext(false, type); }

bool BackgroundTaskPool::runNext(bool anyType, int type) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!deterministic_) return false;
    Worker* chosen = nullptr;
    for (auto& entry : workers_) {
        Worker* worker = entry.second.get();
        if (!anyType && entry.first != type) continue;
        // The first grants jobs of a queue are already promised to other callers. With three jobs
        // and one grant, the candidate is the job at index 1.
        if (worker->jobs.size() <= static_cast<std::size_t>(worker->grants)) continue;
        const Job& next = worker->jobs[static_cast<std::size_t>(worker->grants)];
        // order counts across the whole pool, so it finds the oldest job among different types.
        if (chosen == nullptr || next.order < chosen->jobs[static_cast<std::size_t>(chosen->grants)].order) {
            chosen = worker;
        }
    }
    if (chosen == nullptr) return false;
    std::uint64_t order = chosen->jobs[static_cast<std::size_t>(chosen->grants)].order;
    std::uint64_t generation = generation_;
    ++chosen->grants;
    changed_.notify_all();
    // Done once the job has left the queue and its worker is idle again.
    changed_.wait(lock, [&] {
        // Checked before chosen is touched, because shutdown frees the workers. The generation
        // still tells when stopping_ is already false again by the time this thread wakes.
        if (stopping_ || generation != generation_) return true;
        bool queued = false;
        for (const auto& job : chosen->jobs) queued = queued || job.order == order;
        return !queued && !chosen->running;
    });
    return true;
}

std::size_t BackgroundTaskPool::pendingTaskCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t count = 0;
    for (const auto& entry : workers_) count += entry.second->jobs.size();
    return count;
}

void BackgroundTaskPool::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] {
        if (stopping_) return true;
        for (const auto& entry : workers_) {
            if (entry.second->running) return false;
            // In deterministic mode waiting jobs do not count, as they would not start without a
            // grant.
            if (!entry.second->jobs.empty() && !deterministic_) return false;
        }
        return true;
    });
}

void BackgroundTaskPool::shutdown() {
    std::map<int, std::unique_ptr<Worker>> stopped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        ++generation_;
        changed_.notify_all();
        // The workers are moved out so that they can be joined without the mutex, which each needs
        // to leave its loop.
        stopped.swap(workers_);
    }
    for (auto& entry : stopped) {
        if (entry.second->thread.joinable()) entry.second->thread.join();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Cleared only after the joins; sooner, a worker could miss the stop and wait on, blocking its
    // join.
    stopping_ = false;
}
