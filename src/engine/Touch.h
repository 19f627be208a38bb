#pragma once
#include "engine/Geometry.h"
#include "engine/RefCounted.h"

// One finger on the screen. Locations are design points: "in view" ones have
// the origin at the top left (y down), the others are GL points (y up).
class Touch : public RefCounted {
public:
    static Touch* create(int id, const PointF& viewPoint, const PointF& glPoint);

    int getId() const { return id_; }
    PointF getLocation() const { return location_; }
    PointF getPreviousLocation() const { return previousLocation_; }
    PointF getStartLocation() const { return startLocation_; }
    PointF getLocationInView() const { return locationInView_; }
    PointF getPreviousLocationInView() const { return previousLocationInView_; }
    PointF getStartLocationInView() const { return startLocationInView_; }
    PointF getDelta() const { return location_ - previousLocation_; }

    // The dispatcher moves a touch on.
    void moveTo(const PointF& viewPoint, const PointF& glPoint);

    bool init(int id, const PointF& viewPoint, const PointF& glPoint);

private:
    int id_ = 0;
    PointF location_, previousLocation_, startLocation_;
    PointF locationInView_, previousLocationInView_, startLocationInView_;
};
