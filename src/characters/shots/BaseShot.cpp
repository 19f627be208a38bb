/*
 * Keeps a shot's picture and fire in step with the shot node. The children are found by tag at
 * each call, so either may be absent, and one added later does not receive a scale or opacity set
 * before.
 */
#include "characters/shots/BaseShot.h"

#include "app/CLSLOG.h"
#include "characters/consumables/Consumable.h"
#include "engine/BoxedString.h"
#include "engine/Sprite.h"

bool BaseShot::init() {
    if (!SceneNode::init()) return false;
    impactCaused_ = 1;
    return true;
}

void BaseShot::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void BaseShot::setScaleX(float scaleX) {
    SceneNode::setScaleX(scaleX);
    // The child's own scale is overwritten, so setScale(1) on the shot also takes the picture from
    // kPictureScale to 1.
    for (int tag : {kPictureTag, kFireTag}) {
        if (SceneNode* child = getChildByTag(tag)) child->setScaleX(scaleX);
    }
}

void BaseShot::setScaleY(float scaleY) {
    SceneNode::setScaleY(scaleY);
    for (int tag : {kPictureTag, kFireTag}) {
        if (SceneNode* child = getChildByTag(tag)) child->setScaleY(scaleY);
    }
}

// Going through int drops the fraction: 0.5 gives 127.5 and then 127, while 1 gives 255.
void BaseShot::setOpacity(float opacity) { setOpacity(static_cast<std::uint8_t>(static_cast<int>(opacity * 255.0f))); }

void BaseShot::setOpacity(std::uint8_t opacity) {
    SceneNode::setOpacity(opacity);
    if (SceneNode* picture = getChildByTag(kPictureTag)) picture->setOpacity(opacity);
    // The fire is only shown or hidden: opacity 1 still shows it in full, 0 hides it.
    if (SceneNode* fire = getChildByTag(kFireTag)) fire->setVisible(opacity != 0);
}

Sprite* BaseShot::getIconSprite(Consumable* consumable) {
    BoxedString* type = consumable != nullptr ? consumable->getConsumableType() : nullptr;
    if (type == nullptr || type->text().empty()) return nullptr;
    return type->text().find('/') != std::string::npos ? Sprite::create(type->text())
                                                       : Sprite::createWithSpriteFrameName(type->text());
}

bool BaseShot::addPictureOf(Consumable* consumable) {
    Sprite* picture = getIconSprite(consumable);
    if (picture == nullptr) {
        CLSLOG("BaseShot: the shot has no picture");
        return false;
    }
    picture->setScale(kPictureScale);
    picture->setTag(kPictureTag);
    addChild(picture, kPictureZ);
    return true;
}
