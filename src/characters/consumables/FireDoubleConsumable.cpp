/*
 * Plugs the fire power-up into the power consumable base class, supplying the power-up object and
 * the glow colour. Entering a scene switches the glow on, leaving it lets the figure go, and an
 * action run on the children reaches the figure too.
 */
#include "characters/consumables/FireDoubleConsumable.h"

#include "app/TessavonColor.h"
#include "characters/powerups/FireDoublePowerUp.h"
#include "engine/ActionStep.h"

FireDoubleConsumable* FireDoubleConsumable::create() { return makeAutoreleased<FireDoubleConsumable>(); }

BasePowerUp* FireDoubleConsumable::getPowerUp() { return FireDoublePowerUp::create(); }

bool FireDoubleConsumable::isValidForCharacter(GoodCharacter*) { return true; }

TessavonColor* FireDoubleConsumable::glowColor() {
    return TessavonColor::colorWithRedGreenBlue(192.0f / 255.0f, 203.0f / 255.0f, 0.5f);
}

void FireDoubleConsumable::onEnter() {
    BasePowerConsumable::onEnter();
    setGlow(true);
}

void FireDoubleConsumable::onExit() {
    BasePowerConsumable::onExit();
    releasePowerUpCharacter(true);
}

void FireDoubleConsumable::runActionOnChildren(ActionStep* action) {
    BasePowerConsumable::runActionOnChildren(action);
    SceneNode* root = getChildByTag(powerUpCharacterTag());
    // The figure gets its own clone, so the action passed in stays with the base class's run.
    if (root != nullptr && action != nullptr) root->runAction(action->clone());
}
