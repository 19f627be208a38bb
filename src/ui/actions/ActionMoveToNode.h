#pragma once
#include <functional>

#include "engine/ActionStep.h"
#include "engine/Geometry.h"

class SceneNode;

// Moves its node at a constant speed (points per second) towards another
// node, or towards the point a function answers each frame (the function
// wins when both are set; with neither the node heads for (0, 0)). It lands
// exactly on the target when a step would reach or pass it, or when it starts
// there. Without following it then ends; following, it keeps chasing the
// target and never ends by itself.
//
// The completion block runs once on the first arrival; an action destroyed
// before it is done (a stopped one, or any following one) runs it once more
// at its destruction. The target node is not retained: the caller keeps it
// alive, and with a target node both nodes need a parent while it runs.
class ActionMoveToNode : public ActionStep {
public:
    using PositionBlock = std::function<PointF()>;
    using CompletionBlock = std::function<void()>;

    static ActionMoveToNode* createWithSpeedTargetNode(float speed, SceneNode* target);
    static ActionMoveToNode* createWithSpeedTargetNodeFollowInfinite(float speed, SceneNode* target, bool follow);
    static ActionMoveToNode* createWithSpeedPositionUpdateBlock(float speed, PositionBlock block);
    static ActionMoveToNode* createWithSpeedPositionUpdateBlockFollowInfinite(float speed, PositionBlock block,
                                                                              bool follow);

    ActionStep* clone() const override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

    virtual bool init() { return true; }
    virtual CompletionBlock getActionCompletedBlock() const { return completion_; }
    virtual void setActionCompletedBlock(CompletionBlock block) { completion_ = std::move(block); }
    virtual ActionMoveToNode* initWithSpeedTargetNode(float speed, SceneNode* target);
    virtual ActionMoveToNode* initWithSpeedTargetNodeFollowInfinite(float speed, SceneNode* target, bool follow);
    virtual ActionMoveToNode* initWithSpeedPositionUpdateBlock(float speed, PositionBlock block);
    virtual ActionMoveToNode* initWithSpeedPositionUpdateBlockFollowInfinite(float speed, PositionBlock block,
                                                                             bool follow);

    ActionMoveToNode() = default;
    ~ActionMoveToNode() override;

private:
    PointF targetPoint() const;
    void runCompletion();

    float speed_ = 0.0f;
    SceneNode* targetNode_ = nullptr;  // not retained
    PositionBlock positionBlock_;
    bool followForever_ = false;
    CompletionBlock completion_;
    bool done_ = false;
    bool arrived_ = false;
};
