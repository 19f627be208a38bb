#pragma once
#include "characters/SkeletonCharacter.h"

class BaseShapeDetail;

// The aura around a shape candy. A solid shape plays its icon name from
// "effects/auras/auras3d"; a flat one plays "<colour>_aura_<prefix>" from
// "effects/auras/auras". A missing animation falls back to "sphere_orange"
// (solid) or "<colour>_aura_circle" (flat) on the same track.
class AuraEffectCharacter : public SkeletonCharacter {
public:
    static AuraEffectCharacter* create();
    virtual bool initEffectCharacter(BoxedString* colour, BaseShapeDetail* shapeDetail, BoxedString* iconName);

    virtual bool getIs3D() const { return is3D_; }
    virtual void setIs3D(bool is3D) { is3D_ = is3D; }

    RefArray* getLookupPath(bool flag) override;
    void setAlternateAnimationFor(const std::string& name, int track, bool loop) override;
    bool hasHealth() override { return false; }
    IconSize computeIconSizeFromContext(Context) override { return 1; }
    BoxedString* className() override;

private:
    bool is3D_ = false;
};
