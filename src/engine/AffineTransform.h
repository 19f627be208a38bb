#pragma once
#include <cmath>

#include "engine/Geometry.h"

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static AffineTransform identity() { return {}; }
    static AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
        AffineTransform t;
        t.a = a; t.b = b; t.c = c; t.d = d; t.tx = tx; t.ty = ty;
        return t;
    }

    PointF apply(const PointF& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // The map that applies `first`, then this one.
    AffineTransform after(const AffineTransform& first) const {
        return make(a * first.a + c * first.b, b * first.a + d * first.b,
                    a * first.c + c * first.d, b * first.c + d * first.d,
                    a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty);
    }

    // A singular map (a zero scale) inverts to the identity rather than to NaNs.
    AffineTransform inverse() const {
        float det = a * d - b * c;
        if (det == 0.0f) return identity();
        float inv = 1.0f / det;
        return make(d * inv, -b * inv, -c * inv, a * inv,
                    (c * ty - d * tx) * inv, (b * tx - a * ty) * inv);
    }

    // Axis-aligned bounds of the mapped rectangle; positive size under mirroring.
    RectF applyToRect(const RectF& r) const {
        PointF p1 = apply({r.getMinX(), r.getMinY()});
        PointF p2 = apply({r.getMaxX(), r.getMinY()});
        PointF p3 = apply({r.getMinX(), r.getMaxY()});
        PointF p4 = apply({r.getMaxX(), r.getMaxY()});
        float minX = std::fmin(std::fmin(p1.x, p2.x), std::fmin(p3.x, p4.x));
        float maxX = std::fmax(std::fmax(p1.x, p2.x), std::fmax(p3.x, p4.x));
        float minY = std::fmin(std::fmin(p1.y, p2.y), std::fmin(p3.y, p4.y));
        float maxY = std::fmax(std::fmax(p1.y, p2.y), std::fmax(p3.y, p4.y));
        return RectF(minX, minY, maxX - minX, maxY - minY);
    }
};
