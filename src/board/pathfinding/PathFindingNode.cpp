/*
 * Stores a cell with its costs and a retained link to the node before it, which lets a path
 * outlive the finder's lists.
 */
#include "board/pathfinding/PathFindingNode.h"

#include <cstdio>

PathFindingNode* PathFindingNode::create() { return makeAutoreleased<PathFindingNode>(); }

PathFindingNode* PathFindingNode::createWithPosition(const PointF& cell) {
    PathFindingNode* node = create();
    return node ? node->initWithPosition(cell) : nullptr;
}

PathFindingNode::~PathFindingNode() {
    // Dropping the last reference to a node can release its whole parent chain in turn.
    if (parent_ != nullptr) parent_->release();
}

void PathFindingNode::setParent(PathFindingNode* parent) { assignRetained(parent_, parent); }

PathFindingNode* PathFindingNode::initWithPosition(const PointF& cell) {
    // Only the cell changes; scores and parent stay as they were.
    point_ = cell;
    return this;
}

bool PathFindingNode::isEqualTo(const PathFindingNode* other) const {
    return other != nullptr && other->point_ == point_;
}

std::string PathFindingNode::description() const {
    char scores[96];
    std::snprintf(scores, sizeof(scores), "g: %.1f\th:%.1f\tf%.1f", static_cast<double>(gScore_),
                  static_cast<double>(hScore_), static_cast<double>(fScore()));
    char text[160];
    // Cell (3, 4) with g 1.4 and h 2 prints {3, 4}, then g: 1.4, h:2.0 and f3.4, separated by
    // tabs.
    std::snprintf(text, sizeof(text), "{%d, %d}\t%s", static_cast<int>(point_.x), static_cast<int>(point_.y), scores);
    return text;
}
