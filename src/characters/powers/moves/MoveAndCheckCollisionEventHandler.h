#pragma once
#include "characters/powers/MoveEventHandler.h"

class SkeletonCharacter;

// The flight of DarkFly's sting: on kMoveTo it flies to the cell in 2 s,
// checking every frame whether the hero is within reach (the width of the
// hero's skeleton); on contact it raises kTargetInReach on itself and blows
// up, and a sting that never came within reach blows up at the end of its
// flight. kHaltMove stops the flight. A sting whose hero has left the scene
// (the board he played on is gone) goes at once, with what it still runs.
class MoveAndCheckCollisionEventHandler : public MoveEventHandler {
public:
    static MoveAndCheckCollisionEventHandler* create();

    static constexpr float kFlightTime = 2.0f;

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
    ActionStep* buildJumpAction(TessavonEvent* event, EventContext* context) override;
    // "death" once, dead, removed 2 s later.
    virtual void blastTarget(Character* character);

private:
    bool isInPlay(SkeletonCharacter* hero) const;
};
