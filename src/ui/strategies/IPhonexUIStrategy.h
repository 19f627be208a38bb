/*
 * Changes layout only through the hooks that UIStrategy's builders call, so the building code
 * itself is inherited.
 */
#pragma once
#include "engine/RefCounted.h"
#include "ui/strategies/UIStrategy.h"

// Tall phones: their own call-to-action place, the bottom buttons higher up.
class IPhonexUIStrategy : public UIStrategy, public RefCounted {
public:
    static IPhonexUIStrategy* create();
    IPhonexUIStrategy() = default;

protected:
    std::string className() const override { return "IPhonexUIStrategy"; }
    // init divides the frame width by this: a 1344-wide frame starts at scale 0.5.
    float referenceWidth() const override { return 2688.0f; }
    PointF ctaAnchor(const UINodeConfig& config) const override { return config.tallPhoneAnchor; }
    PointF ctaPosition(const UINodeConfig& config) const override { return config.tallPhonePosition; }
    // In a window 1000 high the home button's lower edge stands at 50, against 18 with the base
    // value.
    float homeButtonHeight() const override { return 0.05f; }
    float offerLinkHeight() const override { return 0.0965f; }
};
