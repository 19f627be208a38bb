#pragma once
#include "app/TessavonEnum.h"
#include "engine/Geometry.h"
#include "levels/rules/BaseConditionEvaluationResponse.h"

// What the view-port test passes to its executor: the followed character's
// position and direction and the time step of the frame in seconds.
class ViewPortEvaluationResponse : public BaseConditionEvaluationResponse {
public:
    static ViewPortEvaluationResponse* create() { return makeAutoreleased<ViewPortEvaluationResponse>(); }

    virtual PointF getPosition() const { return position_; }
    virtual void setPosition(const PointF& position) { position_ = position; }
    virtual Direction getDirection() const { return direction_; }
    virtual void setDirection(Direction direction) { direction_ = direction; }
    virtual float getT() const { return t_; }
    virtual void setT(float t) { t_ = t; }

private:
    PointF position_;
    Direction direction_ = kDirectionRight;
    float t_ = 0.0f;
};
