#pragma once
#include "engine/Layer.h"

// A layer filled with one colour; the colour's alpha is its opacity. Its size
// is the window size unless given.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(const ColorRgba& color);
    static ColorLayer* create(const ColorRgba& color, float width, float height);

    bool init() override;
    bool init(const ColorRgba& color);
    bool init(const ColorRgba& color, float width, float height);

    ColorRgba getFillColor() const;
    std::string describe() const override;

    ColorLayer() = default;
};
