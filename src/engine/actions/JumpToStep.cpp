/*
 * Moves the node along the line from start to end and adds a parabolic lift in y for each hop.
 */
#include "engine/actions/JumpToStep.h"

#include <cmath>

#include "engine/SceneNode.h"

JumpToStep* JumpToStep::create(float duration, const PointF& position, float height, int jumps) {
    return makeAutoreleased<JumpToStep>(duration, position, height, jumps);
}

bool JumpToStep::init(float duration, const PointF& position, float height, int jumps) {
    end_ = position;
    height_ = height;
    // At least one hop, so zero or negative counts act as 1.
    jumps_ = jumps < 1 ? 1 : jumps;
    return initWithDuration(duration);
}

ActionStep* JumpToStep::clone() const { return create(getDuration(), end_, height_, jumps_); }

void JumpToStep::startWithTarget(SceneNode* target) {
    IntervalStep::startWithTarget(target);
    start_ = target ? target->getPosition() : PointF();
}

void JumpToStep::update(float t) {
    if (!getTarget()) return;
    if (t == 1.0f) {
        getTarget()->setPosition(end_);
        return;
    }
    // The fraction of the current hop. With 2 jumps, t = 0.25 gives hop 0.5 and the full height (4
    // * 0.5 * 0.5 = 1); t = 0.5 gives 0, back on the line.
    float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    float lift = height_ * 4.0f * hop * (1.0f - hop);
    PointF delta = end_ - start_;
    getTarget()->setPosition(start_.x + delta.x * t, start_.y + delta.y * t + lift);
}
