/*
 * Turns an opacity given as a fraction into the 0..255 byte that FadeToStep works with, and leaves
 * the fade itself to that base class.
 */
#include "ui/actions/TessavonFadeTo.h"

TessavonFadeTo* TessavonFadeTo::create(float duration, float opacity) {
    return makeAutoreleased<TessavonFadeTo>(duration, opacity);
}

std::uint8_t TessavonFadeTo::opacityOf(float fraction) {
    float value = fraction * 255.0f;
    if (!(value > 0.0f)) value = 0.0f;  // NaN too
    if (value > 255.0f) value = 255.0f;
    return static_cast<std::uint8_t>(value);
}

bool TessavonFadeTo::init(float duration, float opacity) { return FadeToStep::init(duration, opacityOf(opacity)); }

// The stored end opacity is already a byte, so the copy goes straight to the base init; this
// class's own init would multiply it by 255 again.
ActionStep* TessavonFadeTo::clone() const {
    return makeAutoreleasedWith<TessavonFadeTo>(
        [this](TessavonFadeTo* copy) { return copy->FadeToStep::init(getDuration(), getEndOpacity()); });
}
