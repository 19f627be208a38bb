#pragma once
#include "engine/Layer.h"

// A layer filled with a colour gradient from its start colour to its end
// colour along a direction (default: from top to bottom). Its size is the
// window size unless given.
class GradientLayer : public Layer {
public:
    static GradientLayer* create(const ColorRgba& start, const ColorRgba& end);
    static GradientLayer* create(const ColorRgba& start, const ColorRgba& end, const PointF& direction);

    bool init() override;
    bool init(const ColorRgba& start, const ColorRgba& end);
    bool init(const ColorRgba& start, const ColorRgba& end, const PointF& direction);

    void setStartColor(const ColorRgb& color) { start_ = ColorRgba(color, start_.a); }
    void setEndColor(const ColorRgb& color) { end_ = ColorRgba(color, end_.a); }
    void setStartOpacity(std::uint8_t opacity) { start_.a = opacity; }
    void setEndOpacity(std::uint8_t opacity) { end_.a = opacity; }
    const ColorRgba& getStartColor() const { return start_; }
    const ColorRgba& getEndColor() const { return end_; }
    void setVector(const PointF& direction) { direction_ = direction; }
    const PointF& getVector() const { return direction_; }

    // The colour the gradient shows at a point of the layer (node space).
    ColorRgba colorAt(const PointF& point) const;

    std::string describe() const override;

    GradientLayer() = default;

private:
    ColorRgba start_ = ColorRgba::BLACK;
    ColorRgba end_ = ColorRgba::BLACK;
    PointF direction_{0.0f, -1.0f};
};
