#pragma once
#include "engine/RefCounted.h"
#include "ui/strategies/UIStrategy.h"

// Large Android tablets: the phone builders, for a 1334-wide reference frame.
class AndroidLargeTabUIStrategy : public UIStrategy, public RefCounted {
public:
    static AndroidLargeTabUIStrategy* create();
    AndroidLargeTabUIStrategy() = default;

protected:
    std::string className() const override { return "AndroidLargeTabUIStrategy"; }
    float referenceWidth() const override { return 1334.0f; }
};
