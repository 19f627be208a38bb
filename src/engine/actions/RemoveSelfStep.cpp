/*
 * Detaches the node from its parent when the action runs.
 */
#include "engine/actions/RemoveSelfStep.h"

#include "engine/SceneNode.h"

RemoveSelfStep* RemoveSelfStep::create(bool cleanup) { return makeAutoreleased<RemoveSelfStep>(cleanup); }

bool RemoveSelfStep::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

ActionStep* RemoveSelfStep::clone() const { return create(cleanup_); }

void RemoveSelfStep::execute() {
    // This can stop the actions on the node, including a container running this one.
    if (getTarget()) getTarget()->removeFromParent(cleanup_);
}
