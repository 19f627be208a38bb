/*
 * Reports the eaten power-up to the level and gives the eater a life point back through the
 * level's game controller. The level is found as the parent of the eater's root node; if that is
 * no GameScene, only the base class's handling runs.
 */
#include "characters/consumables/HealthConsumable.h"

#include "app/TessavonEnum.h"
#include "board/GameController.h"
#include "characters/Character.h"
#include "characters/GoodCharacter.h"
#include "engine/SceneNode.h"
#include "levels/GameScene.h"

HealthConsumable* HealthConsumable::create() { return makeAutoreleased<HealthConsumable>(); }

// A null character, or one that is not also a Character, fails the cast and is refused.
bool HealthConsumable::isValidForCharacter(GoodCharacter* character) {
    auto* eater = dynamic_cast<Character*>(character);
    return eater != nullptr && eater->getPercentageHealth() < 100;
}

void HealthConsumable::onConsumedBy(Character* character) {
    // Holds a reference for the whole call, in case the event or the base class drops the last
    // other one.
    RefPtr<HealthConsumable> keep(this);
    SceneNode* root = character != nullptr ? character->getRootNode() : nullptr;
    GameScene* level = root != nullptr ? dynamic_cast<GameScene*>(root->getParent()) : nullptr;
    if (level != nullptr) level->raiseEventWithData(kPowerUpConsumed, nullptr);
    BasePowerConsumable::onConsumedBy(character);
    if (level == nullptr || character == nullptr) return;
    // An eater with 3 of 5 shots left gets a point; one with 5 of 5 does not, so the count can't
    // pass its total here.
    if (character->getShotsCount() < character->getTotalShotsCount()) {
        // A negative impact gives the life point back.
        GameController* controller = level->getGameController();
        if (controller != nullptr) controller->onReduceLifeOfWithImpact(character, -1);
    }
}

void HealthConsumable::onExit() {
    BasePowerConsumable::onExit();
    removeChildByTag(powerUpCharacterTag(), true);
    releasePowerUpCharacter(false);
}
