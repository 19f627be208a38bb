/*
 * Searches for a path by repeatedly moving the cheapest open node to the closed list and scoring
 * the neighbours its delegate supplies. Each scored neighbour points to the node it was reached
 * from, so the finished path is read backwards along the parents. A cell has at most one node
 * across the two lists, because a cheaper node replaces the one already there. The chosen
 * heuristic only affects the order in which open nodes are taken, while step costs come from
 * gScoreTo.
 */
#include "board/pathfinding/PathFinding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/pathfinding/PathFindingHeuristic.h"
#include "board/pathfinding/PathFindingNode.h"

namespace {

// Expansions after the first before the search gives up.
const int kExpansionLimit = 50;

struct CellDistance {
    int dx;
    int dy;
};

// Coordinates are truncated towards zero before subtracting, so (2.5, 3) and (2, 3) are 0 apart,
// although isEqualTo compares the untruncated points.
CellDistance distanceBetween(const PathFindingNode* from, const PathFindingNode* to) {
    const PointF a = from->getPoint();
    const PointF b = to->getPoint();
    return {std::abs(static_cast<int>(a.x) - static_cast<int>(b.x)),
            std::abs(static_cast<int>(a.y) - static_cast<int>(b.y))};
}

}  // namespace

PathFinding* PathFinding::create() { return makeAutoreleased<PathFinding>(); }

RefArray* PathFinding::findPathFromTo(const PointF& start, const PointF& goal) {
    if (heuristic_ == 0) heuristic_ = PathFindingHeuristic::diagonalHeuristic();
    // From here on getDelegate returns the finder itself if none was set. A delegate set from
    // outside must outlive the search, as it is not retained.
    if (delegate_ == nullptr) delegate_ = this;
    PathFindingDelegate* delegate = activeDelegate();

    PathFindingNode* goalNode = PathFindingNode::createWithPosition(goal);
    PathFindingNode* startNode = PathFindingNode::createWithPosition(start);
    startNode->setGScore(0.0f);
    startNode->setSpeed(0.0f);
    startNode->setHScore(heuristicTo(startNode, goalNode));

    setOpenList(RefArray::createWith({startNode}));
    setClosedList(RefArray::create());
    int count = 0;
    PathFindingNode* current = cheapestNode();
    while (current != nullptr) {
        // When start and goal are the same cell this matches at once, and the path is empty
        // because the start has no parent. Callers cannot tell that from a failed search by the
        // result alone.
        if (current->isEqualTo(goalNode)) return buildPathFrom(current);
        // Still held by the closed list once it leaves the open one.
        closedList_->append(current);
        removeNodeFromList(current, openList_.get());

        RefArray* neighbours = delegate->neighborsFor(current);
        if (neighbours != nullptr) {
            for (RefCounted* object : *neighbours) {
                auto* node = dynamic_cast<PathFindingNode*>(object);
                if (node == nullptr || !delegate->nodeIsPassable(node)) continue;
                // Costs and parent are written before the lists are consulted, so neighborsFor
                // must return fresh nodes. A node already listed would lose its old cost and then
                // be compared with itself.
                node->setSpeed(gScoreTo(node, current));
                node->setGScore(current->getGScore() + node->getSpeed());
                node->setHScore(heuristicTo(node, goalNode));
                node->setParent(current);
                if (PathFindingNode* open = nodeInList(node, openList_.get())) {
                    if (node->getGScore() < open->getGScore()) {
                        openList_->remove(open);
                        openList_->append(node);
                    }
                } else if (PathFindingNode* closed = nodeInList(node, closedList_.get())) {
                    // A cheaper route reopens a closed cell. Nodes reached through the old node
                    // keep it as parent, and keep their costs, until they are themselves reached
                    // more cheaply.
                    if (node->getGScore() < closed->getGScore()) {
                        closedList_->remove(closed);
                        openList_->append(node);
                    }
                } else {
                    // Told only for a cell in neither list; the start, replacements and reopened
                    // cells are not announced.
                    delegate->nodeWasAddedToOpenList(node);
                    openList_->append(node);
                }
            }
        }

        // The count is still 0 during the first expansion, so this holds after the 51st. The goal
        // may by then be open but not yet taken; its route is returned even though a cheaper one
        // might have followed.
        if (count == kExpansionLimit) {
            PathFindingNode* reached = nullptr;
            for (RefCounted* object : *openList_) {
                auto* node = dynamic_cast<PathFindingNode*>(object);
                if (node != nullptr && node->isEqualTo(goalNode)) {
                    reached = node;
                    break;
                }
            }
            return reached ? buildPathFrom(reached) : RefArray::create();
        }
        ++count;
        current = cheapestNode();
    }
    return RefArray::create();
}

RefArray* PathFinding::buildPathFrom(PathFindingNode* node) {
    RefArray* path = RefArray::create();
    PathFindingDelegate* delegate = activeDelegate();
    while (node != nullptr && node->getParent() != nullptr) {
        // The walk runs from the goal to the start, so inserting at the front gives walking order.
        // The delegate hears of the nodes goal first.
        path->insert(node, 0);
        delegate->nodeWasAddedToPath(node);
        node = node->getParent();
    }
    return path;
}

PathFindingNode* PathFinding::cheapestNode() {
    PathFindingNode* cheapest = nullptr;
    if (!openList_) return nullptr;
    for (RefCounted* object : *openList_) {
        auto* node = dynamic_cast<PathFindingNode*>(object);
        // The strict comparison lets the earlier node win a tie: of f values 5, 4, 4 the second is
        // taken.
        if (node != nullptr && (cheapest == nullptr || node->fScore() < cheapest->fScore())) cheapest = node;
    }
    return cheapest;
}

float PathFinding::heuristicTo(PathFindingNode* from, PathFindingNode* to) {
    if (heuristic_ == PathFindingHeuristic::manhattanHeuristic()) return manhattanHeuristicTo(from, to);
    if (heuristic_ == PathFindingHeuristic::diagonalHeuristic()) return diagonalHeuristicTo(from, to);
    if (heuristic_ == PathFindingHeuristic::euclidianHeuristic()) return euclidianHeuristicTo(from, to);
    // An unknown heuristic estimates nothing, which leaves the search ordered by cost from the
    // start alone.
    return 0.0f;
}

float PathFinding::manhattanHeuristicTo(PathFindingNode* from, PathFindingNode* to) {
    const CellDistance d = distanceBetween(from, to);
    // From (1, 1) to (4, 3) this is 3 + 2 = 5 plus the delegate's correction.
    return static_cast<float>(d.dx + d.dy + activeDelegate()->getHeuristicCorrectionFactorTo(from, to));
}

float PathFinding::diagonalHeuristicTo(PathFindingNode* from, PathFindingNode* to) {
    const CellDistance d = distanceBetween(from, to);
    const int shorter = std::min(d.dx, d.dy);
    const int longer = std::max(d.dx, d.dy);
    // Diagonal steps cover the shorter side and straight steps the rest: for 3 by 5 cells, 3 *
    // 1.4142 + 2 is about 6.24.
    return static_cast<float>(shorter) * 1.4142135f + static_cast<float>(longer - shorter);
}

float PathFinding::euclidianHeuristicTo(PathFindingNode* from, PathFindingNode* to) {
    const CellDistance d = distanceBetween(from, to);
    return std::sqrt(static_cast<float>(d.dx * d.dx + d.dy * d.dy));
}

float PathFinding::gScoreTo(PathFindingNode* node, PathFindingNode* other) {
    const CellDistance d = distanceBetween(node, other);
    // A straight step costs 1 and a diagonal one about 1.414. Squaring in double avoids integer
    // overflow.
    return static_cast<float>(std::sqrt(static_cast<double>(d.dx) * d.dx + static_cast<double>(d.dy) * d.dy));
}

void PathFinding::removeNodeFromList(PathFindingNode* node, RefArray* list) {
    if (PathFindingNode* found = nodeInList(node, list)) list->remove(found);
}

PathFindingNode* PathFinding::nodeInList(PathFindingNode* node, RefArray* list) {
    if (node == nullptr || list == nullptr) return nullptr;
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        auto* candidate = dynamic_cast<PathFindingNode*>(*it);
        if (candidate != nullptr && candidate->isEqualTo(node)) return candidate;
    }
    return nullptr;
}

bool PathFinding::nodeIsPassable(PathFindingNode*) { return true; }

// With no neighbours a search without a delegate ends after expanding the start.
RefArray* PathFinding::neighborsFor(PathFindingNode*) { return RefArray::create(); }

int PathFinding::getHeuristicCorrectionFactorTo(PathFindingNode*, PathFindingNode*) { return 0; }
