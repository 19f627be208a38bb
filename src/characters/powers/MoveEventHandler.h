#pragma once
#include "characters/events/BaseEventHandler.h"

class ActionStep;
class RefArray;

// The one-cell move every moving power builds on. `move` takes the event's
// RefVec2 cell as the target and the event's target as the mover; after a
// pause (none for the hero, longer for younger learners) and a preparation
// that starts the right animation, one jump or sideways slide takes the
// character to the cell, and the move raises, in order:
//   kBeforeJump before it starts,
//   kAfterMove when the character has landed (still moving),
//   kAfterStep once the handler is free for the next cell.
// A request while a move runs is dropped; a target off the land raises
// kNoLandAtTarget, the current cell or a character that cannot move
// kMoveEnded, instead of moving.
//
// The move runs as one action sequence on the character's root node (it is
// lost with the node); `releaseCurrentJump` stops it without its end calls.
// This base answers no event type.
class MoveEventHandler : public BaseEventHandler {
public:
    static constexpr float kJumpTime = 0.4f;
    static constexpr float kJumpHeight = 50.0f;  // design points at a window height of 768

    MoveEventHandler() = default;
    ~MoveEventHandler() override;

    virtual bool getIsMoving() const { return isMoving_; }
    virtual void setIsMoving(bool moving) { isMoving_ = moving; }
    // The configured grid size, and half of it.
    virtual int getMax() const { return max_; }
    virtual void setMax(int max) { max_ = max; }
    virtual int getRange() const { return range_; }
    virtual void setRange(int range) { range_ = range; }

    // Run when a step's preparation starts; nothing here.
    virtual void beforeStep(TessavonEvent* event, EventContext* context);
    // 0 to go on, else the event type to raise instead.
    virtual EventType shouldExit(TessavonEvent* event, EventContext* context);
    virtual void move(TessavonEvent* event, EventContext* context);
    virtual float getJumpTime(TessavonEvent* event);
    // The wait before each cell.
    virtual float getPauseTime(TessavonEvent* event);
    virtual ActionStep* buildJumpAction(TessavonEvent* event, EventContext* context);
    virtual void releaseCurrentJump();
    virtual void actualMove(TessavonEvent* event, EventContext* context, const PointF& cell);
    // Runs [pause, preparation, move, end, extra actions] on the character and
    // answers the running sequence.
    virtual ActionStep* moveTargetToDestination(Character* character, const PointF& point, RefArray* extraActions,
                                                TessavonEvent* event, EventContext* context);
    virtual void updateVelocityAndDirection(Character* character, const PointF& point, EventContext* context);
    // [event, context, BoxedInteger type]: raises the type on the event's
    // target; for kAfterStep the handler is free first.
    virtual void raiseAfterMoveEvent(RefArray* array);

    bool init() override;

    // The move sequence running on the character, or null.
    ActionStep* getCurrentJump() const;

protected:
    // The tag of this handler's move sequences on the root node.
    int getJumpTag() const { return jumpTag_; }
    // A one-hop jump, and a straight glide, to the character's current target position.
    ActionStep* buildBaseJump(TessavonEvent* event);
    ActionStep* buildGlide(float duration);
    // For movers that end a walk by themselves: after kAfterStep, kMoveEnded
    // when the character stands on the cell it was heading for.
    void raiseMoveEndedOnArrival(EventType raised, TessavonEvent* event, EventContext* context);

private:
    void prepareStep(TessavonEvent* event, EventContext* context, bool sideways);
    void endStep(TessavonEvent* event, EventContext* context);

    bool isMoving_ = false;
    int max_ = 0;
    int range_ = 0;
    int jumpTag_ = 0;
};
