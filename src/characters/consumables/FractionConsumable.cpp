/*
 * Shows a fraction answer in one of two ways, and visualAnswer() decides which. A visual fraction
 * supplies its own icon name and path and is shown as a shape; for any other, the base class's
 * icon stays and a drawn fraction goes into the label. Both the icon lookups and onEnter() ask the
 * same method, so picture and layout follow one decision.
 */
#include "characters/consumables/FractionConsumable.h"

#include "engine/BoxedString.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "math/Equation.h"
#include "math/answers/FractionAnswer.h"
#include "math/display/EquationAnswerNodeBuilder.h"
#include "math/shapes/FractionShapeDetail.h"

namespace {
constexpr float kShapeScale = 0.8f;
constexpr float kAdditionScale = 1.2f;
}  // namespace

FractionConsumable* FractionConsumable::create() { return makeAutoreleased<FractionConsumable>(); }

// Null stands for no equation, an answer that is not a fraction, or a fraction not marked visual;
// callers then take the base class's way.
FractionAnswer* FractionConsumable::visualAnswer() const {
    Equation* equation = getEquation();
    auto* answer = equation != nullptr ? dynamic_cast<FractionAnswer*>(equation->getAnswer()) : nullptr;
    return answer != nullptr && answer->getIsVisual() ? answer : nullptr;
}

void FractionConsumable::onEnter() {
    BaseConsumableWithEffectAndAura::onEnter();
    if (!mayAddOverlays()) return;
    Sprite* picture = getIconSprite();
    TextLabel* label = getLabel();
    FractionAnswer* answer = visualAnswer();
    if (answer != nullptr && label != nullptr) {
        // The factor applies to the scale the sprite already has: 0.5 becomes 0.4, and a second
        // pass would make it 0.32.
        picture->setScale(picture->getScaleX() * kShapeScale, picture->getScaleY() * kShapeScale);
        label->setVisible(false);
        addAuraAndEffect(answer->getShapeDetail(), answer->getIconName());
        return;
    }
    if (label == nullptr) return;
    // The label is emptied, not hidden as above, because it becomes the parent of the fraction
    // node.
    label->setString("");
    if (SceneNode* fraction = EquationAnswerNodeBuilder::getSharedInstance()->buildFor(getEquation())) {
        label->addChild(fraction);
    }
}

float FractionConsumable::computeCandyScale(float cellSize) {
    const float scale = BaseConsumableWithEffectAndAura::computeCandyScale(cellSize);
    Equation* equation = getEquation();
    Answer* answer = equation != nullptr ? equation->getAnswer() : nullptr;
    // A base scale of 0.5 becomes 0.6 for an addition answer; without an equation or answer it
    // stays 0.5.
    return answer != nullptr && answer->className() == "FractionAdditionAnswer" ? kAdditionScale * scale : scale;
}

BoxedString* FractionConsumable::getConsumableIcon(int index) {
    FractionAnswer* answer = visualAnswer();
    BoxedString* name = answer != nullptr ? answer->getIconName() : nullptr;
    return name != nullptr ? name : BaseConsumableWithEffectAndAura::getConsumableIcon(index);
}

BoxedString* FractionConsumable::getConsumableIconPath() {
    FractionAnswer* answer = visualAnswer();
    // The answer's path counts only if it also names an icon, since getConsumableIcon() falls back
    // to the base class's name without one.
    BoxedString* path = answer != nullptr && answer->getIconName() != nullptr ? answer->getIconPath() : nullptr;
    return path != nullptr ? path : BaseConsumableWithEffectAndAura::getConsumableIconPath();
}
