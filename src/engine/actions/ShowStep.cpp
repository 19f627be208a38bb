/*
 * Makes the target node visible when executed, and does nothing without a target.
 */
#include "engine/actions/ShowStep.h"

#include "engine/SceneNode.h"

ShowStep* ShowStep::create() { return makeAutoreleased<ShowStep>(); }

ActionStep* ShowStep::clone() const { return create(); }

void ShowStep::execute() {
    if (getTarget()) getTarget()->setVisible(true);
}
