#pragma once
#include <initializer_list>

#include "characters/animation/AnimationType.h"

class ActionStep;
class Character;
class SkeletonCharacter;

// What the cast classes share when they make themselves: their catalogue of
// animations and the straight step of the monsters that glide between cells.
namespace Cast {

struct Animation {
    const char* name;
    bool canPlayAlways;
    AnimationType type;
    LifeStatus status;
};

// Idle animations (an idle that can always play keeps running while the
// others are stopped), health changes, and a power's own animation.
constexpr Animation idle(const char* name) { return {name, false, kIdleAnimation, kHealthy}; }
constexpr Animation alwaysIdle(const char* name) { return {name, true, kIdleAnimation, kHealthy}; }
constexpr Animation health(const char* name, LifeStatus status) {
    return {name, false, kHealthChangeAnimation, status};
}
constexpr Animation own(const char* name) { return {name, false, kAttackAnimation, kHealthy}; }

// Adds the animations to the character's catalogue in order.
void catalogue(SkeletonCharacter* character, std::initializer_list<Animation> animations);

// A straight 0.4 s move to the character's current target position.
ActionStep* glideToTarget(Character* character);

}  // namespace Cast
