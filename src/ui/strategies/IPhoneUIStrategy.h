#pragma once
#include "engine/RefCounted.h"
#include "ui/strategies/UIStrategy.h"

// The phone builders, for a 1334-wide reference frame.
class IPhoneUIStrategy : public UIStrategy, public RefCounted {
public:
    static IPhoneUIStrategy* create();
    IPhoneUIStrategy() = default;

protected:
    std::string className() const override { return "IPhoneUIStrategy"; }
    float referenceWidth() const override { return 1334.0f; }
};
