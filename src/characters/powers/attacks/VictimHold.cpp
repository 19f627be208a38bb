/*
 * Retains a hero from init to the destructor, which frees him only if handOver was not called and
 * he is still marked as victim.
 */
#include "characters/powers/attacks/VictimHold.h"

#include "characters/SkeletonCharacter.h"

VictimHold* VictimHold::create(SkeletonCharacter* hero) { return makeAutoreleased<VictimHold>(hero); }

bool VictimHold::init(SkeletonCharacter* hero) {
    assignRetained(hero_, hero);
    // Without a hero init fails, and the destructor then has nothing to release.
    return hero_ != nullptr;
}

VictimHold::~VictimHold() {
    if (hero_ == nullptr) return;
    if (!handedOver_ && hero_->getIsVictimOfOpponentsPower()) {
        hero_->setIsVictimOfOpponentsPower(false);
        hero_->resetCharacter();
    }
    hero_->release();
}
