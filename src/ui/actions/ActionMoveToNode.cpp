/*
 * Steps a node towards a goal that is worked out afresh on every step, so the goal may move while
 * the action runs. The create functions go through made to an initialiser, and the initialisers
 * without a follow flag pass it on as false. Each step asks targetPoint for the goal in the moving
 * node's parent space, advances by speed times dt and snaps to the goal on arrival. The flag done_
 * is shared: step sets it, isDone reports it, and the destructor reads it to decide whether to run
 * the completion block.
 */
#include "ui/actions/ActionMoveToNode.h"

#include <cmath>

#include "engine/SceneNode.h"

namespace {

template <class Init>
ActionMoveToNode* made(Init init) {
    return makeAutoreleasedWith<ActionMoveToNode>([&](ActionMoveToNode* action) { return init(action) != nullptr; });
}

}  // namespace

ActionMoveToNode* ActionMoveToNode::createWithSpeedTargetNode(float speed, SceneNode* target) {
    return made([&](ActionMoveToNode* a) { return a->initWithSpeedTargetNode(speed, target); });
}

ActionMoveToNode* ActionMoveToNode::createWithSpeedTargetNodeFollowInfinite(float speed, SceneNode* target,
                                                                           bool follow) {
    return made([&](ActionMoveToNode* a) { return a->initWithSpeedTargetNodeFollowInfinite(speed, target, follow); });
}

ActionMoveToNode* ActionMoveToNode::createWithSpeedPositionUpdateBlock(float speed, PositionBlock block) {
    // The lambda holds block by reference and moves it out, so it must run at most once, and
    // before this function returns.
    return made([&](ActionMoveToNode* a) { return a->initWithSpeedPositionUpdateBlock(speed, std::move(block)); });
}

ActionMoveToNode* ActionMoveToNode::createWithSpeedPositionUpdateBlockFollowInfinite(float speed,
                                                                                    PositionBlock block,
                                                                                    bool follow) {
    return made([&](ActionMoveToNode* a) {
        return a->initWithSpeedPositionUpdateBlockFollowInfinite(speed, std::move(block), follow);
    });
}

ActionMoveToNode* ActionMoveToNode::initWithSpeedTargetNode(float speed, SceneNode* target) {
    return initWithSpeedTargetNodeFollowInfinite(speed, target, false);
}

ActionMoveToNode* ActionMoveToNode::initWithSpeedTargetNodeFollowInfinite(float speed, SceneNode* target,
                                                                         bool follow) {
    speed_ = speed;
    targetNode_ = target;
    followForever_ = follow;
    return this;
}

ActionMoveToNode* ActionMoveToNode::initWithSpeedPositionUpdateBlock(float speed, PositionBlock block) {
    return initWithSpeedPositionUpdateBlockFollowInfinite(speed, std::move(block), false);
}

ActionMoveToNode* ActionMoveToNode::initWithSpeedPositionUpdateBlockFollowInfinite(float speed, PositionBlock block,
                                                                                  bool follow) {
    speed_ = speed;
    positionBlock_ = std::move(block);
    followForever_ = follow;
    return this;
}

ActionMoveToNode::~ActionMoveToNode() {
    if (!done_) {
        done_ = true;
        if (completion_) {
            // The local copy keeps the block alive for the call, while the member is already empty
            // when the block runs.
            CompletionBlock block = completion_;
            setActionCompletedBlock(CompletionBlock());
            block();
        }
    }
}

ActionStep* ActionMoveToNode::clone() const {
    if (targetNode_ != nullptr) return createWithSpeedTargetNode(speed_, targetNode_);
    // With neither a node nor a block set, the copy gets an empty block and heads for the same
    // default point.
    return createWithSpeedPositionUpdateBlock(speed_, positionBlock_);
}

PointF ActionMoveToNode::targetPoint() const {
    // The block's point is used without conversion, so it must already be in the moving node's
    // parent space.
    if (positionBlock_) return positionBlock_();
    if (targetNode_ == nullptr) return PointF();
    PointF point = targetNode_->getPosition();
    // A node's position is relative to its own parent, so the two nodes can only be compared
    // through world space. With parents that are merely shifted, to (100, 0) and (50, 0), a target
    // at (10, 0) is (110, 0) in the world and (60, 0) for the moving node.
    if (SceneNode* parent = targetNode_->getParent()) point = parent->toWorldSpace(point);
    SceneNode* moving = getTarget();
    if (moving != nullptr && moving->getParent() != nullptr) point = moving->getParent()->toNodeSpace(point);
    return point;
}

void ActionMoveToNode::runCompletion() {
    // Calling a local copy lets the block replace or clear the stored one while it runs.
    CompletionBlock block = getActionCompletedBlock();
    if (block) block();
}

void ActionMoveToNode::step(float dt) {
    SceneNode* node = getTarget();
    if (node == nullptr || done_) return;
    // The completion may stop this action or take the node away.
    RefPtr<ActionMoveToNode> keep(this);
    RefPtr<SceneNode> keepNode(node);
    const PointF target = targetPoint();
    const PointF position = node->getPosition();
    const PointF remaining = target - position;
    // At speed 100 and dt 0.1 a step is 10 long: with (30, 40) remaining, the direction is (0.6,
    // 0.8) and the move (6, 8). With only 8 remaining, the 10 would overshoot, so the node is put
    // on the target instead.
    const PointF move = remaining.normalize() * (speed_ * dt);
    PointF next = position + move;
    const float moveLength = move.length();
    const float remainingLength = remaining.length();
    // Starting on the target counts as arriving.
    if (std::isnan(moveLength) || moveLength > remainingLength || remainingLength == 0.0f) {
        next = target;
        if (followForever_) {
            // The flag is not cleared when the target moves off again, so catching it a second
            // time does not run the block.
            if (!arrived_) {
                arrived_ = true;
                runCompletion();
            }
        } else {
            // Set before the block runs, so the block already sees a finished action and the
            // destructor will not call it again.
            done_ = true;
            runCompletion();
        }
    }
    // Written after the completion, so a position the block gives the node is replaced by next.
    node->setPosition(next);
}
