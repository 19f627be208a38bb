#pragma once
#include "app/TessavonEnum.h"
#include "engine/Geometry.h"
#include "levels/rules/BaseConditionEvaluationResponse.h"

// What the position, position-changed and touch tests pass to the
// executors: a point (a cell or a content point, by kind), whether a tap
// landed on land, the character's direction and a time step in seconds.
class PositionConditionEvaluationResponse : public BaseConditionEvaluationResponse {
public:
    static PositionConditionEvaluationResponse* create() {
        return makeAutoreleased<PositionConditionEvaluationResponse>();
    }

    virtual PointF getPosition() const { return position_; }
    virtual void setPosition(const PointF& position) { position_ = position; }
    virtual bool getIsTouchOnLand() const { return isTouchOnLand_; }
    virtual void setIsTouchOnLand(bool onLand) { isTouchOnLand_ = onLand; }
    virtual Direction getDirection() const { return direction_; }
    virtual void setDirection(Direction direction) { direction_ = direction; }
    virtual float getT() const { return t_; }
    virtual void setT(float t) { t_ = t; }

private:
    PointF position_;
    bool isTouchOnLand_ = false;
    Direction direction_ = kDirectionRight;
    float t_ = 0.0f;
};
