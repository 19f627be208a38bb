#pragma once
#include "engine/Geometry.h"
#include "engine/RefCounted.h"

// A reference-counted point: the payload of touch and move events.
class RefVec2 : public RefCounted {
public:
    static RefVec2* create(const PointF& position);

    PointF getPosition() const { return position_; }
    void setPosition(const PointF& position) { position_ = position; }

    bool init() { return true; }
    bool init(const PointF& position) { position_ = position; return true; }

private:
    PointF position_;
};
