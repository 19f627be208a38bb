#pragma once
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"

// Pyromancer's walk: 1.2 s steps, jumping down and gliding sideways or up.
class PyroMoveEventHandler : public MoveTowardsTargetEventHandler {
public:
    static PyroMoveEventHandler* create();

    float getJumpTime(TessavonEvent* event) override;
    ActionStep* buildJumpAction(TessavonEvent* event, EventContext* context) override;

    static constexpr float kStepTime = 1.2f;
};
