#pragma once
#include "characters/CharacterContext.h"
#include "engine/Geometry.h"

class ActionStep;

// The part of a character that is placed, sized and moved. Positions are in
// the parent's node space; the origin is where the character was last put.
class Move {
public:
    virtual ~Move() = default;

    virtual PointF getOriginPosition() const { return originPosition_; }
    virtual void setOriginPosition(const PointF& position) { originPosition_ = position; }
    virtual float getOriginalScale() const { return originalScale_; }
    virtual void setOriginalScale(float scale) { originalScale_ = scale; }
    virtual Context getContext() const { return context_; }
    virtual void setContext(Context context) { context_ = context; }

    virtual PointF getPosition() = 0;
    // Where the character's feet are, and where a hit shows on it.
    virtual PointF getGroundPosition() = 0;
    virtual PointF getImpactPosition() = 0;
    virtual bool canMove() = 0;
    // The node position that puts the character's feet on a ground point.
    virtual PointF convertToCenterPointFromGroundLevel(const PointF& ground) = 0;
    virtual void setPosition(const PointF& position) = 0;
    virtual void adjustScaleFor(Context context) = 0;
    virtual void animateAdjustScaleFor(Context context) = 0;
    // A character with its own way of stepping gives its step action.
    virtual bool canBuildJumpAction() = 0;
    virtual ActionStep* buildJumpAction() = 0;

private:
    PointF originPosition_;
    float originalScale_ = 1.0f;
    Context context_ = kPlayContext;
};
