#pragma once

class PathFindingNode;
class RefArray;

// What the path finder asks about the board: which cells are neighbours and
// passable, what to add to the manhattan estimate, and who to tell as nodes
// join the open list and the path.
class PathFindingDelegate {
public:
    virtual ~PathFindingDelegate() = default;

    virtual bool nodeIsPassable(PathFindingNode* node) = 0;
    // New nodes of the cells one step away, in the order to try them.
    virtual RefArray* neighborsFor(PathFindingNode* node) = 0;
    virtual int getHeuristicCorrectionFactorTo(PathFindingNode* from, PathFindingNode* to) = 0;
    virtual void nodeWasAddedToOpenList(PathFindingNode*) {}
    virtual void nodeWasAddedToPath(PathFindingNode*) {}
};
