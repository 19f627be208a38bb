/*
 * Keeps the fill in the node's own colour and opacity, not in a field of its own: init splits an
 * RGBA value into the two and getFillColor joins them again, so later setColor or setOpacity calls
 * show up in it.
 */
#include "engine/ColorLayer.h"

#include <cstdio>

ColorLayer* ColorLayer::create(const ColorRgba& color) { return makeAutoreleased<ColorLayer>(color); }

ColorLayer* ColorLayer::create(const ColorRgba& color, float width, float height) {
    return makeAutoreleased<ColorLayer>(color, width, height);
}

bool ColorLayer::init() { return init(ColorRgba::TRANSPARENT); }

bool ColorLayer::init(const ColorRgba& color) {
    if (!Layer::init()) return false;
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

bool ColorLayer::init(const ColorRgba& color, float width, float height) {
    if (!init(color)) return false;
    // Comes after the base setup so that the given size replaces the window size.
    setContentSize(SizeF(width, height));
    return true;
}

ColorRgba ColorLayer::getFillColor() const { return ColorRgba(getColor(), getOpacity()); }

std::string ColorLayer::describe() const {
    char text[64];
    ColorRgba c = getFillColor();
    std::snprintf(text, sizeof text, "color=(%u,%u,%u,%u)", c.r, c.g, c.b, c.a);
    return text;
}
