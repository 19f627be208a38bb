/*
 * Makes the target invisible when the action runs; with no target it does nothing.
 */
#include "engine/actions/HideStep.h"

#include "engine/SceneNode.h"

HideStep* HideStep::create() { return makeAutoreleased<HideStep>(); }

ActionStep* HideStep::clone() const { return create(); }

void HideStep::execute() {
    if (getTarget()) getTarget()->setVisible(false);
}
