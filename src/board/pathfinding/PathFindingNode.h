#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/RefCounted.h"

// One cell visited by the path finder, with its costs and the node it was
// reached from (retained, so a path keeps its chain back to the start). Two
// nodes are equal when their cells are; one cell may have several nodes.
class PathFindingNode : public RefCounted {
public:
    static PathFindingNode* create();  // at (0, 0)
    static PathFindingNode* createWithPosition(const PointF& cell);

    PathFindingNode() = default;
    ~PathFindingNode() override;

    // Fields
    virtual PointF getPoint() const { return point_; }
    virtual void setPoint(const PointF& cell) { point_ = cell; }
    // Cost from the start along the parent chain.
    virtual float getGScore() const { return gScore_; }
    virtual void setGScore(float score) { gScore_ = score; }
    // Estimate to the goal.
    virtual float getHScore() const { return hScore_; }
    virtual void setHScore(float score) { hScore_ = score; }
    // Cost of the step from the parent.
    virtual float getSpeed() const { return speed_; }
    virtual void setSpeed(float speed) { speed_ = speed; }
    virtual PathFindingNode* getParent() const { return parent_; }
    virtual void setParent(PathFindingNode* parent);

    virtual PathFindingNode* initWithPosition(const PointF& cell);
    virtual float fScore() const { return gScore_ + hScore_; }
    virtual bool init() { return true; }
    virtual bool isEqualTo(const PathFindingNode* other) const;
    // "{x, y}\tg: G\th:H\tfF" with the cell truncated and scores to one decimal.
    virtual std::string description() const;

private:
    PointF point_;
    float gScore_ = 0.0f;
    float hScore_ = 0.0f;
    float speed_ = 0.0f;
    PathFindingNode* parent_ = nullptr;  // retained
};
