/*
 * Holds setup and movement helpers for the monsters; both accept a null character, one by doing
 * nothing and the other by returning null.
 */
#include "characters/monsters/Cast.h"

#include "characters/SkeletonCharacter.h"
#include "engine/actions/MoveToStep.h"

namespace Cast {

void catalogue(SkeletonCharacter* character, std::initializer_list<Animation> animations) {
    if (character == nullptr) return;
    for (const Animation& animation : animations) {
        character->addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus(animation.name, animation.canPlayAlways,
                                                                                animation.type, animation.status);
    }
}

ActionStep* glideToTarget(Character* character) {
    // The target position is read while the step is being built, so the target must be set first.
    return character != nullptr ? MoveToStep::create(0.4f, character->getCurrentTargetPosition()) : nullptr;
}

}  // namespace Cast
