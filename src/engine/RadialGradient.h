#pragma once
#include <string>

#include "engine/Layer.h"

// A full-window layer painted with a radial gradient: the start colour at
// the centre, the end colour from the radius on; `expand` (0..1) is the part
// of the radius the start colour holds before blending. Its opacity fades
// like any node's.
class RadialGradient : public Layer {
public:
    static RadialGradient* create();
    static RadialGradient* create(const ColorRgba& start, const ColorRgba& end, float radius,
                                  const PointF& centre, float expand = 0.075f);

    bool init() override;
    // False (one log line) for a negative radius or an expand outside 0..1.
    bool init(const ColorRgba& start, const ColorRgba& end, float radius, const PointF& centre,
              float expand = 0.075f);

    const ColorRgba& getStartColor() const { return start_; }
    const ColorRgba& getEndColor() const { return end_; }
    float getRadius() const { return radius_; }
    const PointF& getCenter() const { return centre_; }
    float getExpand() const { return expand_; }
    void setStartColor(const ColorRgba& color) { start_ = color; }
    void setEndColor(const ColorRgba& color) { end_ = color; }
    void setRadius(float radius) { radius_ = radius; }
    void setCenter(const PointF& centre) { centre_ = centre; }
    void setExpand(float expand) { expand_ = expand; }

    // The painted colour at a point of the layer (alpha includes the opacity).
    ColorRgba colorAt(const PointF& point) const;

    std::string describe() const override;

    RadialGradient() = default;

private:
    ColorRgba start_;
    ColorRgba end_;
    float radius_ = 0.0f;
    PointF centre_;
    float expand_ = 0.0f;
};
