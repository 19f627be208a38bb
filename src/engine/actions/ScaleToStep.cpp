/*
 * Blends each axis from the scale read at the start to a fixed end scale.
 */
#include "engine/actions/ScaleToStep.h"

#include "engine/SceneNode.h"

ScaleToStep* ScaleToStep::create(float duration, float scale) {
    // One scale serves both axes.
    return makeAutoreleased<ScaleToStep>(duration, scale, scale);
}

ScaleToStep* ScaleToStep::create(float duration, float scaleX, float scaleY) {
    return makeAutoreleased<ScaleToStep>(duration, scaleX, scaleY);
}

bool ScaleToStep::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

ActionStep* ScaleToStep::clone() const { return create(getDuration(), endX_, endY_); }

void ScaleToStep::startWithTarget(SceneNode* target) {
    IntervalStep::startWithTarget(target);
    // With no target the old start values stay, but `update` then returns before using them.
    if (target) {
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
    }
}

void ScaleToStep::update(float t) {
    if (!getTarget()) return;
    // Sets the exact end scale; before that, going from 1 to 3 at t = 0.25 gives 1.5.
    if (t == 1.0f) {
        getTarget()->setScale(endX_, endY_);
    } else {
        getTarget()->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }
}
