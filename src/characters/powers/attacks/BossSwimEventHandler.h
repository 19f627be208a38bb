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
        bool odd = false;       // the right side of the board
        PointF sideCell;        // level cell above which the boss comes in
        float swimInX = 0.0f;   // x of the swim-in point
        float startY = 0.0f;    // the boss's y now
        LandRow* row = nullptr;  // the hero's land row
        PointF rowHome;          // where its sprite stands
        PointF heroHome;
    };
    // False when the context lacks what a strike needs.
    bool prepareStrike(EventContext* context, Strike& strike);
    // The row's shake: twice down 10, up 10, down 10, up 10, each 0.1 s.
    static ActionStep* buildShake();
    // The row falls away after the delay: the shake, then down by two window
    // heights in 1 s.
    ActionStep* buildRowFall(float delay);
    // The row comes back to where it stood: fade out, back up, fade in. A fall
    // still under way is stopped first, or it would take the row down again.
    void returnRow(LandRow* row, const PointF& home);
    // The hero's side of the blow: when he is still on the struck row he
    // halts, spins off the screen, is defeated and put back at his origin.
    void fallTest(TessavonEvent* event, EventContext* context, int heroRow, const PointF& heroHome);
    // Steps that set the boss's root node z order.
    ActionStep* setRootZ(float delay, int z);
    void endStrike() { attacking_ = false; }

private:
    void swim(TessavonEvent* event, EventContext* context);

    float swimLift_;
    int firstAttackMax_;
    int moveTickCounter_ = 0;
    int moveIntervalLimit_ = 0;
    PointF lastCell_;
    int ticksSinceLastAttack_ = 0;
    int attackAfter_ = 0;
    bool attacking_ = false;
};
