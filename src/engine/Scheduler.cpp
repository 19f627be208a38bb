/*
 * Keeps two flat lists, timers and per-frame updates, and walks each in insertion order to call
 * into nodes. Scheduling appends an entry stamped with the current frame serial, or edits a live
 * timer in place. Unscheduling only marks the entry removed; `compact` erases it at once or, while
 * `running_` is above zero, when the outermost loop ends, so indexes and Timer pointers stay valid
 * during callbacks. `timerCount_` and `updateScheduled_` on the node mirror its live entries and
 * must change together with them.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/FrameGuard.h"
#include "engine/SceneNode.h"

Scheduler::~Scheduler() { reset(); }

Scheduler::Timer* Scheduler::find(const SceneNode* target, SelectorFloat selector, const std::string* key) const {
    for (Timer* timer : timers_) {
        if (timer->removed || timer->target != target) continue;
        // A null `key` means a lookup by selector. With a key, timers that have a selector are
        // passed over, because their stored key is an empty string that an empty name would match.
        if (key ? (timer->selector == nullptr && timer->key == *key) : (timer->selector == selector)) return timer;
    }
    return nullptr;
}

void Scheduler::addOrUpdate(SceneNode* target, SelectorFloat selector, std::function<void(float)> callback,
                            const std::string* key, std::int64_t interval, unsigned int repeat, bool useDelay,
                            std::int64_t delay) {
    if (target == nullptr) return;
    if (interval < 0) interval = 0;
    if (delay < 0) delay = 0;
    if (Timer* existing = find(target, selector, key)) {
        // No second timer: the elapsed time stays, the new settings apply.
        existing->interval = interval;
        // `calls` is not reset, so the new limit counts calls already made: a timer with 3 calls
        // behind it that is given repeat 5 has three left.
        existing->repeat = repeat;
        existing->useDelay = useDelay;
        existing->delay = delay;
        if (callback) existing->callback = std::move(callback);
        return;
    }
    // Elapsed time and calls start at zero. The frame serial makes `runTimers` skip the timer for
    // the rest of the frame that added it.
    Timer* timer = new Timer{target,   selector, std::move(callback), key ? *key : std::string(), interval, delay, 0,
                             repeat,   0,        useDelay,            false,                      frameSerial_};
    timers_.push_back(timer);
    ++target->timerCount_;
}

void Scheduler::schedule(SceneNode* target, SelectorFloat selector, std::int64_t intervalMicros, unsigned int repeat,
                         bool useDelay, std::int64_t delayMicros) {
    if (selector == nullptr) return;
    addOrUpdate(target, selector, nullptr, nullptr, intervalMicros, repeat, useDelay, delayMicros);
}

void Scheduler::schedule(SceneNode* target, std::function<void(float)> callback, const std::string& key,
                         std::int64_t intervalMicros, unsigned int repeat, bool useDelay, std::int64_t delayMicros) {
    if (!callback) return;
    addOrUpdate(target, nullptr, std::move(callback), &key, intervalMicros, repeat, useDelay, delayMicros);
}

void Scheduler::removeTimer(Timer* timer) {
    if (timer->removed) return;
    timer->removed = true;
    --timer->target->timerCount_;
    dirty_ = true;
    // Outside a loop this frees the timer, so callers must not use the pointer afterwards.
    if (running_ == 0) compact();
}

void Scheduler::unschedule(SceneNode* target, SelectorFloat selector) {
    if (Timer* timer = find(target, selector, nullptr)) removeTimer(timer);
}

void Scheduler::unschedule(SceneNode* target, const std::string& key) {
    if (Timer* timer = find(target, nullptr, &key)) removeTimer(timer);
}

bool Scheduler::isScheduled(const SceneNode* target, SelectorFloat selector) const {
    return find(target, selector, nullptr) != nullptr;
}

bool Scheduler::isScheduled(const SceneNode* target, const std::string& key) const {
    return find(target, nullptr, &key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(SceneNode* target) {
    if (target == nullptr) return;
    // Otherwise `removeTimer` would compact at the first match and erase from the vector being
    // iterated.
    ++running_;  // compact once at the end
    for (Timer* timer : timers_) {
        // `removeTimer` lowers this count, so the scan stops right after the node's last live
        // timer.
        if (target->timerCount_ == 0) break;
        if (!timer->removed && timer->target == target) removeTimer(timer);
    }
    --running_;
    unscheduleUpdate(target);
    if (running_ == 0 && dirty_) compact();
}

void Scheduler::scheduleUpdate(SceneNode* target) {
    if (target == nullptr || target->updateScheduled_) return;
    target->updateScheduled_ = true;
    updates_.push_back(UpdateEntry{target, false, frameSerial_});
}

void Scheduler::unscheduleUpdate(SceneNode* target) {
    if (target == nullptr || !target->updateScheduled_) return;
    target->updateScheduled_ = false;
    // `updateScheduled_` allows one live entry per node, so the first match is enough.
    for (UpdateEntry& entry : updates_) {
        if (!entry.removed && entry.target == target) {
            entry.removed = true;
            dirty_ = true;
            break;
        }
    }
    if (running_ == 0) compact();
}

void Scheduler::runUpdates(std::int64_t dtMicros) {
    float dt = static_cast<float>(dtMicros) / 1e6f;
    ++running_;
    // Fixed before the loop: updates added by a callback land beyond `count` and wait for a later
    // frame.
    std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        UpdateEntry entry = updates_[i];  // the vector may grow during the call
        // `removed` is tested first, since the list holds no reference and a removed entry's node
        // may already be gone.
        if (entry.removed || entry.addedSerial == frameSerial_ || entry.target->paused_) continue;
        // Held for the call: an update may remove its own node from a parent
        // that held the last reference.
        entry.target->retain();
        try {
            entry.target->update(dt);
        } catch (...) {
            FrameGuard::reportCaughtException("the update", entry.target);
        }
        entry.target->release();
    }
    --running_;
    if (running_ == 0 && dirty_) compact();
}

void Scheduler::runTimers(std::int64_t dtMicros) {
    ++running_;
    std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer* timer = timers_[i];
        if (timer->removed || timer->addedSerial == frameSerial_ || timer->target->paused_) continue;
        // Paused frames were skipped above, so they add no time.
        timer->elapsed += dtMicros;
        // The delay replaces the interval for the first call: delay 500000 and interval 100000
        // give a first call after 0.5 s, then one about every 0.1 s.
        std::int64_t due = (timer->useDelay && timer->calls == 0) ? timer->delay : timer->interval;
        if (timer->elapsed < due) continue;
        float sinceLast = static_cast<float>(timer->elapsed) / 1e6f;
        // The overshoot is dropped, not carried over. With interval 100000 and 16000 per frame,
        // the seventh frame reaches 112000, the callback gets 0.112, and counting restarts from
        // zero.
        timer->elapsed = 0;
        ++timer->calls;
        // The last allowed call ends the timer before it runs, so the
        // callback may schedule the same selector afresh.
        bool last = timer->repeat != Scheduler::kRepeatForever && timer->calls > timer->repeat;
        SceneNode* target = timer->target;
        if (last) removeTimer(timer);
        // Held for the call, like an update; the timer itself is freed only
        // after the loop.
        target->retain();
        // The running closure is moved out, so a callback that schedules its
        // own key again replaces the stored one, not itself.
        std::function<void(float)> running;
        try {
            if (timer->selector != nullptr) {
                (static_cast<RefCounted*>(target)->*(timer->selector))(sinceLast);
            } else if (timer->callback) {
                running = std::move(timer->callback);
                // A moved-from function has an unspecified state; clearing it makes the check
                // after the call reliable.
                timer->callback = nullptr;
                running(sinceLast);
            }
        } catch (...) {
            // The failed call still counts, and the loop goes on to the remaining timers.
            FrameGuard::reportCaughtException(
                timer->selector != nullptr ? std::string("a selector timer") : "the timer \"" + timer->key + "\"",
                target);
        }
        // An empty slot means the callback stored no replacement, so the closure goes back for the
        // next call, also after an exception.
        if (running && !timer->callback) timer->callback = std::move(running);
        target->release();
    }
    --running_;
    if (running_ == 0 && dirty_) compact();
}

void Scheduler::compact() {
    dirty_ = false;
    // The predicate also deletes the timer; the stale pointers left at the tail are cut off by the
    // erase.
    auto end = std::remove_if(timers_.begin(), timers_.end(), [](Timer* timer) {
        if (!timer->removed) return false;
        delete timer;
        return true;
    });
    timers_.erase(end, timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.removed; }),
                   updates_.end());
}

std::size_t Scheduler::timerCount() const {
    std::size_t count = 0;
    for (Timer* timer : timers_) {
        // Removed timers can linger in the list until the running loop ends.
        if (!timer->removed) ++count;
    }
    return count;
}

std::size_t Scheduler::updateCount() const {
    std::size_t count = 0;
    for (const UpdateEntry& entry : updates_) {
        if (!entry.removed) ++count;
    }
    return count;
}

void Scheduler::reset() {
    for (Timer* timer : timers_) {
        // A removed timer has already been subtracted from its node's count, and that node may no
        // longer exist.
        if (!timer->removed) --timer->target->timerCount_;
        delete timer;
    }
    timers_.clear();
    for (UpdateEntry& entry : updates_) {
        if (!entry.removed) entry.target->updateScheduled_ = false;
    }
    updates_.clear();
    dirty_ = false;
}
