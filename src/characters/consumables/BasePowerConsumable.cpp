/*
 * Replaces the candy picture with an animated power-up figure on entering a scene and passes
 * scaling, swelling and hiding on to it. onEnter builds the figure from the name and tag that
 * subclasses supply; the other methods look its root up by that tag instead of using the held
 * character, so without the node they fall back to the base result or leave the figure out.
 */
#include "characters/consumables/BasePowerConsumable.h"

#include "app/TessavonColor.h"
#include "app/TessavonUtil.h"
#include "characters/consumables/PowerUpCharacter.h"
#include "engine/BoxedString.h"
#include "engine/Sprite.h"

BasePowerConsumable::~BasePowerConsumable() {
    if (powerUpCharacter_) powerUpCharacter_->release();
}

TessavonColor* BasePowerConsumable::glowColor() { return TessavonColor::greenColor(); }

void BasePowerConsumable::onEnter() {
    BaseConsumable::onEnter();
    // A figure already held is kept, so entering again does not build a second one.
    if (powerUpCharacter_ != nullptr) return;
    PowerUpCharacter* character = PowerUpCharacter::create();
    // On failure nothing is stored and the picture stays in place; the next entry tries again.
    if (character == nullptr || !character->initPowerUpCharacter(BoxedString::create(powerUpCharacterName()))) return;
    assignRetained(powerUpCharacter_, character);
    Sprite* picture = getIconSprite();
    character->setPosition(picture != nullptr ? picture->getPosition() : getIconPosition());
    if (SceneNode* root = character->getRootNode()) {
        if (root->getParent() != nullptr) root->removeFromParent(false);
        addChild(root, (picture != nullptr ? picture->getLocalZOrder() : 0) - 1, powerUpCharacterTag());
    }
    character->adjustScaleFor(kPlayContext);
    // Only the figure shows; the picture still gives the place and size.
    if (picture != nullptr && picture->getParent() != nullptr) picture->removeFromParent(true);
}

void BasePowerConsumable::releasePowerUpCharacter(bool beforeExit) {
    if (powerUpCharacter_ == nullptr) return;
    if (beforeExit) powerUpCharacter_->onBeforeExit();
    powerUpCharacter_->release();
    // Cleared so that a repeated call does nothing and the destructor does not release twice; a
    // later onEnter would build a new figure.
    powerUpCharacter_ = nullptr;
}

void BasePowerConsumable::scaleDownBy(float factor) {
    if (factor == 0.0f) {
        BaseConsumable::scaleDownBy(factor);
        return;
    }
    // The widget's own scaling down goes through scaleUpBy: not again here.
    BaseConsumable::scaleUpBy(1.0f / factor);
    // Null before the first entry and after hiding. Otherwise factor 2 takes a root at 0.8 to 0.4.
    SceneNode* root = getChildByTag(powerUpCharacterTag());
    if (root != nullptr) root->setScale(root->getScaleX() / factor, root->getScaleY() / factor);
}

void BasePowerConsumable::scaleUpBy(float factor) {
    BaseConsumable::scaleUpBy(factor);
    SceneNode* root = getChildByTag(powerUpCharacterTag());
    // Zero is not applied to the figure, because no later factor could undo a scale of 0.
    if (root != nullptr && factor != 0.0f) root->setScale(root->getScaleX() * factor, root->getScaleY() * factor);
}

void BasePowerConsumable::inflateDeflateFor(float duration) {
    BaseConsumable::inflateDeflateFor(duration);
    if (SceneNode* root = getChildByTag(powerUpCharacterTag())) {
        root->runAction(TessavonUtil::getSharedInstance()->buildInflateDeflateSequence(duration));
    }
}

void BasePowerConsumable::onVisibilityChanged(bool visible) {
    // From here on getContentSize and getActualPosition answer with the base values, as the tag
    // finds no node.
    if (!visible) removeChildByTag(powerUpCharacterTag(), true);
}

SizeF BasePowerConsumable::getContentSize() {
    SceneNode* root = getChildByTag(powerUpCharacterTag());
    return root != nullptr ? root->getBoundingBox().size : BaseConsumable::getContentSize();
}

PointF BasePowerConsumable::getActualPosition() {
    SceneNode* root = getChildByTag(powerUpCharacterTag());
    // This is the corner of the figure's box, not the point at which the figure was placed.
    return root != nullptr ? root->getBoundingBox().origin : BaseConsumable::getActualPosition();
}
