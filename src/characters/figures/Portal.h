#pragma once
#include "characters/SkeletonCharacter.h"

enum PortalType : int {
    kInputPortal = 0,   // "yellow_1"
    kOutputPortal = 1,  // "purple_1"
};

// One portal of Platos's trips (skeleton "portal"); no health bar.
class Portal : public SkeletonCharacter {
public:
    static Portal* create();

    Portal() = default;

    virtual bool initPortal(PortalType type);
    bool hasHealth() override { return false; }
    BoxedString* className() override;
};
