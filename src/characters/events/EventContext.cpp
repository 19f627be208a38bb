/*
 * Base answers that rest on the hero and the scene alone: the hero is everyone else's opposite,
 * and has none itself.
 */
#include "characters/events/EventContext.h"

#include "board/GameController.h"

SkeletonCharacter* EventContext::getOtherCharacter(SkeletonCharacter* character) {
    SkeletonCharacter* good = getGoodCharacter();
    return good != character ? good : nullptr;
}

LandGrid* EventContext::getLand() { return scene_ != nullptr ? scene_->getLand() : nullptr; }
