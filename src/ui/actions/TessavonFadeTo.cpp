#include "ui/actions/TessavonFadeTo.h"

#include <cstdint>

TessavonFadeTo* TessavonFadeTo::create(float duration, float opacity) {
    return makeAutoreleased<TessavonFadeTo>(duration, opacity);
}

bool TessavonFadeTo::init(float duration, float opacity) {
    float value = opacity * 255.0f;
    if (!(value > 0.0f)) value = 0.0f;  // NaN too
    if (value > 255.0f) value = 255.0f;
    return FadeToStep::init(duration, static_cast<std::uint8_t>(value));
}

ActionStep* TessavonFadeTo::clone() const {
    auto* copy = new TessavonFadeTo();
    copy->FadeToStep::init(getDuration(), getEndOpacity());
    copy->autorelease();
    return copy;
}
