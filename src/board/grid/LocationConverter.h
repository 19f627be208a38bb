#pragma once
#include "engine/Geometry.h"

// Converts between grid cells (column, row; row 0 at the top of a page) and
// layer content points.
class LocationConverter {
public:
    virtual ~LocationConverter() = default;

    virtual PointF grid2ContentCoord(const PointF& cell) = 0;
    virtual PointF grid2ContentPoint(float x, float y) = 0;
    // `offsetY` is in land-row heights.
    virtual PointF grid2ContentCoordYWithOffsetY(float x, float y, float offsetY) = 0;
    virtual PointF content2GridCoord(const PointF& point) = 0;
    virtual PointF content2GridCoordY(float x, float y) = 0;
};
