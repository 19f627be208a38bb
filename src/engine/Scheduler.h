#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/RefCounted.h"

class SceneNode;

// Node timers and per-frame updates. Keeps no lasting reference: a node is
// held only for the length of each of its calls (so a call may remove its own
// node), and removes its own entries when it is cleaned up or destroyed. A
// function timer may schedule its own key again from inside its call. Timers
// run in scheduling order, updates in `scheduleUpdate` order; entries added
// during a frame first run in the next one. A timer or update whose node is paused (not running)
// waits and does not count the time.
class Scheduler {
public:
    static constexpr unsigned int kRepeatForever = 0xffffffffu;

    // `repeat` counts calls after the first. With `useDelay` the first call
    // comes after `delayMicros`, otherwise after one interval.
    void schedule(SceneNode* target, SelectorFloat selector, std::int64_t intervalMicros, unsigned int repeat,
                  bool useDelay, std::int64_t delayMicros);
    void schedule(SceneNode* target, std::function<void(float)> callback, const std::string& key,
                  std::int64_t intervalMicros, unsigned int repeat, bool useDelay, std::int64_t delayMicros);
    void unschedule(SceneNode* target, SelectorFloat selector);
    void unschedule(SceneNode* target, const std::string& key);
    bool isScheduled(const SceneNode* target, SelectorFloat selector) const;
    bool isScheduled(const SceneNode* target, const std::string& key) const;
    void unscheduleAllForTarget(SceneNode* target);  // timers and the update

    void scheduleUpdate(SceneNode* target);
    void unscheduleUpdate(SceneNode* target);

    // Frame stages, called by the director.
    void beginFrame() { ++frameSerial_; }
    void runUpdates(std::int64_t dtMicros);
    void runTimers(std::int64_t dtMicros);

    std::size_t timerCount() const;
    std::size_t updateCount() const;
    void reset();

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

private:
    struct Timer {
        SceneNode* target;
        SelectorFloat selector;
        std::function<void(float)> callback;
        std::string key;
        std::int64_t interval;
        std::int64_t delay;
        std::int64_t elapsed;
        unsigned int repeat;
        unsigned int calls;
        bool useDelay;
        bool removed;
        std::uint64_t addedSerial;
    };
    struct UpdateEntry {
        SceneNode* target;
        bool removed;
        std::uint64_t addedSerial;
    };

    Timer* find(const SceneNode* target, SelectorFloat selector, const std::string* key) const;
    void addOrUpdate(SceneNode* target, SelectorFloat selector, std::function<void(float)> callback,
                     const std::string* key, std::int64_t interval, unsigned int repeat, bool useDelay,
                     std::int64_t delay);
    void removeTimer(Timer* timer);
    void compact();

    std::vector<Timer*> timers_;  // owned; removed ones are freed after the frame's loop
    std::vector<UpdateEntry> updates_;
    std::uint64_t frameSerial_ = 0;
    int running_ = 0;  // inside runTimers / runUpdates
    bool dirty_ = false;
};
