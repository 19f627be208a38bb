/*
 * Puts the node at a stored position when the action runs, and does nothing without a target.
 * Copies keep the position.
 */
#include "engine/actions/PlaceStep.h"

#include "engine/SceneNode.h"

PlaceStep* PlaceStep::create(const PointF& position) { return makeAutoreleased<PlaceStep>(position); }

bool PlaceStep::init(const PointF& position) {
    position_ = position;
    return true;
}

ActionStep* PlaceStep::clone() const { return create(position_); }

void PlaceStep::execute() {
    if (getTarget()) getTarget()->setPosition(position_);
}
