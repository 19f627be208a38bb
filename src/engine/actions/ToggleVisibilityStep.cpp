/*
 * Negates the target's current visibility when executed, so running it twice restores the first
 * state.
 */
#include "engine/actions/ToggleVisibilityStep.h"

#include "engine/SceneNode.h"

ToggleVisibilityStep* ToggleVisibilityStep::create() { return makeAutoreleased<ToggleVisibilityStep>(); }

ActionStep* ToggleVisibilityStep::clone() const { return create(); }

void ToggleVisibilityStep::execute() {
    if (getTarget()) getTarget()->setVisible(!getTarget()->isVisible());
}
