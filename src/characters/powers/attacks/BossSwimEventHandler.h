#pragma once
#include "characters/powers/MoveEventHandler.h"

class ActionStep;
class LandRow;

// What the two boss powers share: on the board's count-down ticks the boss
// swims (one 1 s move) to a random spot beyond the last row, on every
// (revedizMoveEvery + 1)-th tick, and every few swims it strikes instead;
// kAttackNow strikes or swims at once. During a strike every event is
// ignored, kHaltMove included; otherwise kHaltMove drops the swim under way.
// Events raised on the other character are not answered.
//
// A strike knocks away the hero's land row; a hero still on it when it
// falls spins off the screen, is defeated (kDied) and is put back at his
// origin 3.2 s after the fall starts. The row comes back afterwards.
class BossSwimEventHandler : public MoveEventHandler {
public:
    virtual int getMoveTickCounter() const { return moveTickCounter_; }
    virtual int getMoveIntervalLimit() const { return moveIntervalLimit_; }
    virtual int getTicksSinceLastAttack() const { return ticksSinceLastAttack_; }
    virtual int getAttackAfter() const { return attackAfter_; }
    virtual bool getIsAttacking() const { return attacking_; }
    // The level cell the boss left on its previous swim.
    virtual PointF getLastCell() const { return lastCell_; }

    // True on every call past the limit (then counting starts anew).
    virtual bool canMoveNow();
    virtual void attackOpponentWithEvent(EventContext* context, TessavonEvent* event) = 0;
    virtual bool shouldAttack();

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
    using MoveEventHandler::raiseEvent;
    // After the step that reaches the target, the boss stops and kMoveEnded follows.
    void raiseEvent(EventType type, TessavonEvent* event, EventContext* context) override;
    float getJumpTime(TessavonEvent* event) override;
    ActionStep* buildJumpAction(TessavonEvent* event, EventContext* context) override;

    static constexpr float kSwimTime = 1.0f;

protected:
    // swimLift: rows beyond the last row the boss swims to; firstAttackMax:
    // the largest number of swims before the first strike (at least 2).
    BossSwimEventHandler(float swimLift, int firstAttackMax);

    // Where a strike starts, common to both bosses.
    struct Strike {
        int lastRow = 0;
        int heroRow = 0;
        bool odd = false;      // the right side of the board
        PointF sideCell;       // level cell above which the boss comes in
        float swimInX = 0.0f;  // x of the swim-in point
        float startY = 0.0f;   // the boss's y now
        RefPtr<LandRow> row;   // the hero's land row
        PointF rowHome;        // where its sprite stands
        PointF heroHome;
        PointF swimIn() const { return PointF(swimInX, startY); }
    };
    // False when the context lacks what a strike needs.
    bool prepareStrike(EventContext* context, Strike& strike);
    // The way in: to the swim-in point, a turn towards the board, up to the
    // strike point (in front of the rows from 0.2 s), 1.75 s there.
    ActionStep* buildApproach(const Strike& strike, const PointF& strikePoint);
    // After the delay the row shakes and falls away, and the hero on it falls.
    void strikeRow(const Strike& strike, TessavonEvent* event, EventContext* context, float delay);
    // A step that brings the row back to where it stood.
    ActionStep* buildRowReturn(const Strike& strike);
    // The way out, back to the swim-in point (behind the rows from 0.5 s); the
    // strike is over.
    ActionStep* buildRetreat(const Strike& strike, TessavonEvent* event, EventContext* context);
    void endStrike() { attacking_ = false; }

private:
    void swim(TessavonEvent* event, EventContext* context);
    ActionStep* buildRowFall(float delay);
    // Fade out, back up, fade in; a fall still under way is stopped first, or
    // it would take the row down again.
    void returnRow(LandRow* row, const PointF& home);
    // When the hero is still on the struck row he halts, spins off the
    // screen, is defeated and is put back at his origin.
    void fallTest(TessavonEvent* event, EventContext* context, int heroRow, const PointF& heroHome);
    ActionStep* setRootZ(float delay, int z);

    float swimLift_;
    int firstAttackMax_;
    int moveTickCounter_ = 0;
    int moveIntervalLimit_ = 0;
    PointF lastCell_;
    int ticksSinceLastAttack_ = 0;
    int attackAfter_ = 0;
    bool attacking_ = false;
};
