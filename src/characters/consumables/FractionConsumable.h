#pragma once
#include "characters/consumables/BaseConsumableWithEffectAndAura.h"

class FractionAnswer;

// The candy of a fraction answer. A visual fraction shows the answer's
// shape picture at 0.8 of the candy scale in aura and effect, without the
// label; any other fraction keeps its kind's picture and shows the fraction
// drawn with its bar in the label's place.
class FractionConsumable : public BaseConsumableWithEffectAndAura {
public:
    static FractionConsumable* create();

    void onEnter() override;
    // 1.2 x the candy scale for a fraction-addition answer.
    float computeCandyScale(float cellSize) override;
    BoxedString* getConsumableIcon(int index) override;
    BoxedString* getConsumableIconPath() override;

private:
    // The answer when it is a fraction drawn as a shape, else null.
    FractionAnswer* visualAnswer() const;
};
