#pragma once
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"

// DarkBlob's walk: it glides, 0.45 s up, 0.5 s down and 0.7 s sideways.
class DarkBlobMoveEventHandler : public MoveTowardsTargetEventHandler {
public:
    static DarkBlobMoveEventHandler* create();

    float getJumpTime(TessavonEvent* event) override;
    ActionStep* buildJumpAction(TessavonEvent* event, EventContext* context) override;
};
