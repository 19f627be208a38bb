#pragma once
#include "characters/consumables/BaseConsumableWithEffectAndAura.h"

class GeometryAnswer;

// The candy of a shape answer: the shape's picture at 0.8 of the candy
// scale in aura and effect, without label; a shape marked rotated is turned
// by a random angle of at most 45 degrees either way.
class GeometryConsumable : public BaseConsumableWithEffectAndAura {
public:
    static GeometryConsumable* create();

    // Number font, size 0, the next kind.
    virtual GeometryConsumable* initWithEquation(Equation* equation, const PointF& position, BoxedString* identifier,
                                                 int tag);
    void onEnter() override;
    BoxedString* getConsumableIcon(int index) override;
    BoxedString* getConsumableIconPath() override;
    Sprite* buildIconSpriteWithSpriteFrameName(BoxedString* name) override;

private:
    GeometryAnswer* geometryAnswer() const;
};
