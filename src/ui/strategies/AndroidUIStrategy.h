#pragma once
#include "engine/RefCounted.h"
#include "ui/strategies/UIStrategy.h"

// The phone builders, for a 1334-wide reference frame.
class AndroidUIStrategy : public UIStrategy, public RefCounted {
public:
    static AndroidUIStrategy* create();
    AndroidUIStrategy() = default;

protected:
    std::string className() const override { return "AndroidUIStrategy"; }
    float referenceWidth() const override { return 1334.0f; }
};
