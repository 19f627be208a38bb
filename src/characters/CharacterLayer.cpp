/*
 * Gives a character's node tree group opacity, mirroring, a touch area and a cleanup hook.
 */
#include "characters/CharacterLayer.h"

#include <cmath>

#include "engine/SceneDirector.h"
#include "engine/Touch.h"

CharacterLayer* CharacterLayer::create() { return makeAutoreleased<CharacterLayer>(); }

void CharacterLayer::setOpacity(std::uint8_t opacity) {
    SceneNode::setOpacity(opacity);
    // Children get the same value, not a product with their own, so earlier differences between
    // them are lost.
    for (SceneNode* child : getChildren()) child->setOpacity(opacity);
}

void CharacterLayer::setOpacity(float opacity) {
    // Clamped before the cast, which then truncates: 0.5 becomes 127, and 1.7 becomes 255.
    setOpacity(static_cast<std::uint8_t>(std::fmax(0.0f, std::fmin(1.0f, opacity)) * 255.0f));
}

void CharacterLayer::setFlipX(bool flip) {
    // Starting from the magnitude makes repeated calls harmless: flipping at -0.5 stays at -0.5.
    const float magnitude = std::fabs(getScaleX());
    setScaleX(flip ? -magnitude : magnitude);
}

bool CharacterLayer::touchBeganWithEvent(Touch* touch, InputEvent*) {
    if (touch == nullptr || SceneDirector::getInstance()->isPaused()) return false;
    PointF point = touch->getLocation();
    // The bounding box is in the parent's space, so the point has to be as well.
    if (getParent() != nullptr) point = getParent()->toNodeSpace(point);
    const RectF box = getBoundingBox();
    const float w = box.size.width;
    const float h = box.size.height;
    // A 40 by 60 box at (100, 50) gives an area from (60, -10) to (140, 110).
    const RectF area(box.origin.x - w, box.origin.y - h, 2 * w, 2 * h);
    return area.containsPoint(point);
}

void CharacterLayer::touchEndedWithEvent(Touch*, InputEvent*) {}

void CharacterLayer::cleanup() {
    SceneNode::cleanup();
    if (onCleanup_) onCleanup_();
}
