#pragma once
#include <cstdint>

#include "engine/RefCounted.h"

class SceneNode;

// Something a node does over frames: the base of instants, intervals,
// composites and eases. A node runs an action with `runAction`; the action
// runner steps it once per unpaused frame while its node runs, from the frame
// after `runAction`, and releases it (usually destroying it) in the frame it
// finishes or at once when it is stopped.
//
// Time is kept in integer microseconds. A custom action overrides
// `startWithTarget`, `step(dt)`, `isDone`, `stop`, `clone` and its
// destructor; timed actions derive from `IntervalStep` instead.
//
// One instance runs on one node at a time: running an action that is already
// running (on the same node or another) is a programming error, like adding
// a node that already has a parent. Run a `clone` instead.
class ActionStep : public RefCounted {
public:
    static constexpr int kDefaultTag = -1;
    static constexpr std::int64_t kUnknownDuration = -1;

    // An autoreleased, not started copy.
    virtual ActionStep* clone() const = 0;

    virtual void startWithTarget(SceneNode* target);
    // One frame's step of a custom action; `dt` in seconds.
    virtual void step(float dt);
    virtual bool isDone() const;
    // Ends the action early or after it is done; clears the target.
    virtual void stop();

    // The node the action is working on (null once stopped) and the node it
    // was run on (run-on-other-node actions differ).
    SceneNode* getTarget() const { return target_; }
    SceneNode* getOriginalTarget() const { return originalTarget_; }
    void setTarget(SceneNode* target) { target_ = target; }
    void setOriginalTarget(SceneNode* target) { originalTarget_ = target; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Engine side. The length in microseconds, or kUnknownDuration for
    // actions that end by themselves.
    virtual std::int64_t getDurationMicros() const { return kUnknownDuration; }
    // Feeds `micros` of time and answers the part it did not use (what is
    // left after a timed action finishes). The default calls `step`.
    virtual std::int64_t stepMicros(std::int64_t micros);

    static std::int64_t toMicros(float seconds);
    static float toSeconds(std::int64_t micros) { return static_cast<float>(micros) / 1e6f; }

    bool init() { return true; }

protected:
    ActionStep() = default;

private:
    friend class ActionRunner;
    std::uint64_t runSerial_ = 0;  // the frame it was run in
    bool inRunner_ = false;        // run by a node and not yet finished or stopped
    SceneNode* target_ = nullptr;  // not retained: the node owns its actions
    SceneNode* originalTarget_ = nullptr;
    int tag_ = kDefaultTag;
};
