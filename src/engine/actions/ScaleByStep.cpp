/*
 * Scales each axis from the value read at the start to that value times its factor.
 */
#include "engine/actions/ScaleByStep.h"

#include "engine/SceneNode.h"

ScaleByStep* ScaleByStep::create(float duration, float factor) {
    // One factor serves both axes.
    return makeAutoreleased<ScaleByStep>(duration, factor, factor);
}

ScaleByStep* ScaleByStep::create(float duration, float factorX, float factorY) {
    return makeAutoreleased<ScaleByStep>(duration, factorX, factorY);
}

bool ScaleByStep::init(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    return initWithDuration(duration);
}

// Copies the factors but not the start scale, which the copy reads when it is started.
ActionStep* ScaleByStep::clone() const { return create(getDuration(), factorX_, factorY_); }

void ScaleByStep::startWithTarget(SceneNode* target) {
    IntervalStep::startWithTarget(target);
    if (target) {
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
    }
}

void ScaleByStep::update(float t) {
    if (!getTarget()) return;
    // The end depends on the start scale, so running the action again multiplies again: a factor
    // of 1.5 takes 2 to 3, then 3 to 4.5.
    float endX = startX_ * factorX_;
    float endY = startY_ * factorY_;
    // Sets the product itself at the end, free of blending error.
    if (t == 1.0f) {
        getTarget()->setScale(endX, endY);
    } else {
        getTarget()->setScale(startX_ + (endX - startX_) * t, startY_ + (endY - startY_) * t);
    }
}
