#pragma once
#include "board/pathfinding/PathFindingDelegate.h"
#include "engine/Geometry.h"
#include "engine/RefArray.h"
#include "engine/RefCounted.h"

class PathFindingNode;

// A* over grid cells. The finder knows nothing of the board: neighbours,
// passability and the estimate's correction come from its delegate (not
// retained; the finder itself when none is set, which has no neighbours).
// A search expands at most 51 nodes; the lists are scanned linearly.
//
// Use: create, setDelegate, setHeuristic, then one findPathFromTo. The finder
// keeps its last open and closed lists until the next search.
class PathFinding : public RefCounted, public PathFindingDelegate {
public:
    static PathFinding* create();

    PathFinding() = default;
    ~PathFinding() override = default;

    // Fields
    virtual RefArray* getOpenList() const { return openList_.get(); }
    virtual void setOpenList(RefArray* list) { openList_.reset(list); }
    virtual RefArray* getClosedList() const { return closedList_.get(); }
    virtual void setClosedList(RefArray* list) { closedList_.reset(list); }
    virtual PathFindingDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(PathFindingDelegate* delegate) { delegate_ = delegate; }
    // A PathFindingHeuristic value; 0 means diagonal.
    virtual int getHeuristic() const { return heuristic_; }
    virtual void setHeuristic(int heuristic) { heuristic_ = heuristic; }

    // The path's nodes from the first step after start up to the goal;
    // empty (never null) when there is none within the expansion limit.
    virtual RefArray* findPathFromTo(const PointF& start, const PointF& goal);
    // The first open node with the smallest f, or null.
    virtual PathFindingNode* cheapestNode();
    virtual float heuristicTo(PathFindingNode* from, PathFindingNode* to);
    // Euclidean distance of the truncated cells.
    virtual float gScoreTo(PathFindingNode* node, PathFindingNode* other);
    virtual bool init() { return true; }
    virtual void removeNodeFromList(PathFindingNode* node, RefArray* list);
    // The last element of the list on the node's cell, or null.
    virtual PathFindingNode* nodeInList(PathFindingNode* node, RefArray* list);

    // Answers when no other delegate is set.
    bool nodeIsPassable(PathFindingNode* node) override;
    RefArray* neighborsFor(PathFindingNode* node) override;
    int getHeuristicCorrectionFactorTo(PathFindingNode* from, PathFindingNode* to) override;

    float manhattanHeuristicTo(PathFindingNode* from, PathFindingNode* to);
    float diagonalHeuristicTo(PathFindingNode* from, PathFindingNode* to);
    float euclidianHeuristicTo(PathFindingNode* from, PathFindingNode* to);

private:
    PathFindingDelegate* activeDelegate() { return delegate_ ? delegate_ : this; }
    // The nodes from `node` back to the start's first step, start excluded.
    RefArray* buildPathFrom(PathFindingNode* node);

    RefPtr<RefArray> openList_;
    RefPtr<RefArray> closedList_;
    PathFindingDelegate* delegate_ = nullptr;
    int heuristic_ = 0;
};
