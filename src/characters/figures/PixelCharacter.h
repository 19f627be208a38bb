#pragma once
#include "characters/SkeletonCharacter.h"

// A pixel-art figure of the world map (skeleton "pixel/<name>/<name>"): the
// hero and the monsters' markers. It plays its one animation always and
// has no health bar.
class PixelCharacter : public SkeletonCharacter {
public:
    static PixelCharacter* create();

    PixelCharacter() = default;

    // The name is both the skeleton's folder and its file.
    virtual bool initCharacterWithName(BoxedString* name);
    // Mirrors the figure (true) or shows it as drawn (false); its size stays.
    virtual void setFlippedX(bool flipped);

    bool hasHealth() override { return false; }
    BoxedString* className() override;
    RefArray* getLookupPath(bool flag) override;
};
