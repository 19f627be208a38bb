/*
 * Supplies the tablet values that UIStrategy's builders ask for.
 */
#include "ui/strategies/IPadUIStrategy.h"

IPadUIStrategy* IPadUIStrategy::create() { return makeAutoreleased<IPadUIStrategy>(); }

// A 2048-wide frame gives an initial scale of 1, a 1536-wide one 1536 / 1024 = 1.5.
float IPadUIStrategy::referenceWidth() const { return frameWidth() >= 2048.0f ? 2048.0f : 1024.0f; }

PointF IPadUIStrategy::crossPromotionClosePosition(const SizeF& own) const {
    return PointF(getWindowSize().width - own.width, getWindowSize().height - own.height);
}
