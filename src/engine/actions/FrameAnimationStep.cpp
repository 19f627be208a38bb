/*
 * Picks a frame name from the elapsed time and passes it to the node only when the index changes.
 */
#include "engine/actions/FrameAnimationStep.h"

#include <cmath>

#include "engine/SceneNode.h"

FrameAnimationStep* FrameAnimationStep::create(const std::vector<std::string>& frameNames, float secondsPerFrame) {
    return makeAutoreleased<FrameAnimationStep>(frameNames, secondsPerFrame);
}

bool FrameAnimationStep::init(const std::vector<std::string>& frameNames, float secondsPerFrame) {
    frames_ = frameNames;
    perFrame_ = secondsPerFrame;
    // Sum in microseconds so 12 frames of 0.1 s last exactly 1.2 s.
    std::int64_t total = toMicros(secondsPerFrame) * static_cast<std::int64_t>(frames_.size());
    return initWithDurationMicros(total);
}

ActionStep* FrameAnimationStep::clone() const { return create(frames_, perFrame_); }

void FrameAnimationStep::startWithTarget(SceneNode* target) {
    IntervalStep::startWithTarget(target);
    // No index equals -1, so the first update after a restart sets a frame name again.
    shown_ = -1;
}

void FrameAnimationStep::update(float) {
    if (!getTarget() || frames_.empty()) return;
    std::int64_t perFrame = toMicros(perFrame_);
    int count = static_cast<int>(frames_.size());
    // Goes by elapsed microseconds, not t: 250000 with 100000 per frame gives index 2. A frame
    // time of zero or less goes straight to the last frame.
    int index = perFrame > 0 ? static_cast<int>(getElapsedMicros() / perFrame) : count - 1;
    // At the very end the division gives `count` itself, one past the last frame.
    if (index >= count) index = count - 1;
    if (index != shown_) {
        shown_ = index;
        getTarget()->setDisplayFrameName(frames_[static_cast<std::size_t>(index)]);
    }
}
