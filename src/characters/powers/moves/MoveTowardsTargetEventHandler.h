#pragma once
#include "board/pathfinding/PathFindingDelegate.h"
#include "characters/powers/MoveEventHandler.h"

class GameController;
class PathFindingNode;

// The walk of the heroes and most monsters: on kMoveTo it plans an A* path
// over the land (Manhattan estimate, no diagonals) and walks it one step-move
// cell at a time, each kAfterStep taking the next cell, until kMoveEnded at
// the destination. For everyone but the bad character the estimate of cells
// within the bad character's reach costs 20 more, so the hero walks around a
// monster when it can. kHaltMove freezes the walk at once, kStopAfterStep
// ends it after the step under way, kShotFinished drops the step's motion and
// walks on from where the character stands; a new kMoveTo during a step
// replaces the path without cutting the step, and one that comes while the
// character attacks (no step under way) is answered with kMoveEnded.
//
// The hero's last step onto the candy the learner selected lifts the candy
// into the hero's layer ("Copied Candy"); the next step puts it back.
class MoveTowardsTargetEventHandler : public MoveEventHandler, public PathFindingDelegate {
public:
    static MoveTowardsTargetEventHandler* create();

    MoveTowardsTargetEventHandler() = default;
    ~MoveTowardsTargetEventHandler() override;

    // Level cells.
    virtual PointF getDestination() const { return destination_; }
    virtual void setDestination(const PointF& cell) { destination_ = cell; }
    virtual PointF getIntermediateStep() const { return intermediateStep_; }
    virtual void setIntermediateStep(const PointF& cell) { intermediateStep_ = cell; }
    // PathFindingNode cells still to walk, the next one first.
    virtual RefArray* getShortestPath() const { return shortestPath_; }
    virtual void setShortestPath(RefArray* path);

    // Stores the destination as a level cell and, when asked, plans anew.
    virtual void setDestinationValue(const PointF& destination, const PointF& from, bool compute,
                                     EventContext* context, TessavonEvent* event);
    virtual void computeShortestPath(const PointF& from, const PointF& to, EventContext* context,
                                     TessavonEvent* event);
    virtual void onReachedDestination(TessavonEvent* event);
    bool nodeIsPassable(PathFindingNode* node) override;
    int getHeuristicCorrectionFactorTo(PathFindingNode* node, PathFindingNode* target) override;
    RefArray* neighborsFor(PathFindingNode* node) override;
    // The next step, or the end of the walk.
    virtual void moveTowardsDestination(TessavonEvent* event, EventContext* context);

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
    using MoveEventHandler::raiseEvent;
    void raiseEvent(EventType type, TessavonEvent* event, EventContext* context) override;
    void beforeStep(TessavonEvent* event, EventContext* context) override;

    static constexpr int kAvoidPenalty = 20;
    static constexpr const char* kCopiedCandy = "Copied Candy";
    static constexpr int kCandyZ = 5;

private:
    // Puts back a candy lifted earlier and lifts the destination's candy on
    // the last step.
    void moveCandiesForStep(TessavonEvent* event, EventContext* context);

    GameController* scene_ = nullptr;  // during a path computation only
    PointF badCell_;
    bool avoidBad_ = false;
    PointF attackReach_;
    PointF destination_;
    PointF intermediateStep_;
    RefArray* shortestPath_ = nullptr;  // retained
};
