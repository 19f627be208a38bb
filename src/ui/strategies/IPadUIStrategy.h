#pragma once
#include "engine/RefCounted.h"
#include "ui/strategies/UIStrategy.h"

// Tablets: a 2048-wide reference frame on large screens (else 1024), their
// own call-to-action place, the close button by its unscaled size, and the
// link buttons at their own heights.
class IPadUIStrategy : public UIStrategy, public RefCounted {
public:
    static IPadUIStrategy* create();
    IPadUIStrategy() = default;

protected:
    std::string className() const override { return "IPadUIStrategy"; }
    float referenceWidth() const override;
    PointF ctaAnchor(const UINodeConfig& config) const override { return config.tabletAnchor; }
    PointF ctaPosition(const UINodeConfig& config) const override { return config.tabletPosition; }
    PointF crossPromotionClosePosition(const SizeF& own) const override;
    float offerLinkHeight() const override { return 0.11f; }
    float offer2LinkHeight() const override { return 0.074f; }
};
