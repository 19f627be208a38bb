/*
 * Shows a shape answer as a picture instead of text. The answer gives the icon's name and path,
 * the sprite builder may tilt the picture, and onEnter() then shrinks it, hides the label and adds
 * aura and effect. Each step fetches the answer afresh through geometryAnswer() and copes with
 * null, which means no equation or an answer of another type.
 */
#include "characters/consumables/GeometryConsumable.h"

#include "app/TessavonRandom.h"
#include "engine/BoxedString.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "math/Equation.h"
#include "math/answers/GeometryAnswer.h"
#include "ui/FontUtil.h"

namespace {
constexpr float kShapeScale = 0.8f;
constexpr int kMostDegrees = 45;
}  // namespace

GeometryConsumable* GeometryConsumable::create() { return makeAutoreleased<GeometryConsumable>(); }

GeometryAnswer* GeometryConsumable::geometryAnswer() const {
    Equation* equation = getEquation();
    return equation != nullptr ? dynamic_cast<GeometryAnswer*>(equation->getAnswer()) : nullptr;
}

GeometryConsumable* GeometryConsumable::initWithEquation(Equation* equation, const PointF& position,
                                                         BoxedString* identifier, int tag) {
    initWithStringAndFontAndFontSizeAndPositionAndIdentifierAndTagAndIndex(equation, FontUtil::numberFont(), 0,
                                                                           position, identifier, tag, -1);
    return this;
}

void GeometryConsumable::onEnter() {
    BaseConsumableWithEffectAndAura::onEnter();
    if (!mayAddOverlays()) return;
    Sprite* picture = getIconSprite();
    // Multiplies the present scale instead of setting a fixed one, so the size chosen for the
    // candy is kept in proportion: 0.5 becomes 0.4.
    picture->setScale(picture->getScaleX() * kShapeScale, picture->getScaleY() * kShapeScale);
    if (TextLabel* label = getLabel()) label->setVisible(false);
    GeometryAnswer* answer = geometryAnswer();
    // Without a shape answer the call is still made, with null for both arguments.
    addAuraAndEffect(answer != nullptr ? answer->getShapeDetail() : nullptr,
                     answer != nullptr ? answer->getIconName() : nullptr);
}

// The index plays no part here, and the base class's icon is not used as a fallback, unlike the
// path below.
BoxedString* GeometryConsumable::getConsumableIcon(int) {
    GeometryAnswer* answer = geometryAnswer();
    BoxedString* name = answer != nullptr ? answer->getIconName() : nullptr;
    return name != nullptr ? name : BoxedString::create("");
}

BoxedString* GeometryConsumable::getConsumableIconPath() {
    GeometryAnswer* answer = geometryAnswer();
    BoxedString* path = answer != nullptr ? answer->getIconPath() : nullptr;
    return path != nullptr ? path : BaseConsumableWithEffectAndAura::getConsumableIconPath();
}

Sprite* GeometryConsumable::buildIconSpriteWithSpriteFrameName(BoxedString* name) {
    Sprite* picture = BaseConsumableWithEffectAndAura::buildIconSpriteWithSpriteFrameName(name);
    GeometryAnswer* answer = geometryAnswer();
    // A missing sprite, a missing answer or a shape not marked rotated leaves the picture as the
    // base class built it.
    if (picture == nullptr || answer == nullptr || !answer->getRotated()) return picture;
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    const int side = random->randomBetweenAnd(1, 100);
    const int degrees = random->randomBetweenAnd(0, kMostDegrees);
    // Side and size of the turn are drawn separately: a side of 37 with 20 degrees gives -20, a
    // side of 38 gives 20. The angle is not stored, so building the sprite again draws a new one.
    picture->setRotation(static_cast<float>(side % 2 == 1 ? -degrees : degrees));
    return picture;
}
