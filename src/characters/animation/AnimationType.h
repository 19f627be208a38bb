#pragma once

// How a catalogued animation is used (stored as an integer; 2 and 4 unused).
enum AnimationType : int {
    kIdleAnimation = 0,          // loops from the start and after every reset
    kHealthChangeAnimation = 1,  // one-shot reaction to a change of life status, the death included
    kAttackAnimation = 3,
    kSurpriseAnimation = 5,
};

// The life status an animation belongs to.
enum LifeStatus : int {
    kWounded = 0,        // health fell to 70 % or less
    kBadlyWounded = 1,   // 40 % or less
    kDead = 2,           // none left
    kHealthy = 3,        // every animation that is not a health change
};
