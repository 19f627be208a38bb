#pragma once
#include "characters/consumables/Candy.h"

class AuraEffectCharacter;
class BaseShapeDetail;
class PulseEffectCharacter;
class RefArray;
class SkeletonCharacter;

// A candy drawn as a shape picture inside an animated aura (tag kAuraTag,
// z one below the picture) and under a pulsing effect (tag kEffectTag, z one
// above), both in the colour of a process-wide cycle blue, golden, green,
// turquoise. Aura and effect come on the first entry into a scene, fade in
// over 1.5 s, go when the candy is hidden and are let go on its exit; a
// candy that has left a scene once never makes them again.
class BaseConsumableWithEffectAndAura : public Candy {
public:
    static constexpr int kOverlayBaseTag = 102021;
    static constexpr int kAuraTag = kOverlayBaseTag - 1;
    static constexpr int kEffectTag = kOverlayBaseTag + 1;
    static constexpr float kAuraFactor = 1.5f;
    static constexpr float kEffectFactor = 1.0f;
    static constexpr float kOverlayFadeSeconds = 1.5f;

    ~BaseConsumableWithEffectAndAura() override;

    // The colour names in cycle order, built on first use.
    static RefArray* getInitializedAllColors();
    // Both advance the cycle: the index, and its colour name.
    static int getNextColorIndex();
    static BoxedString* getRandomEffectColor();

    virtual PulseEffectCharacter* getEffect() const { return effect_; }
    virtual void setEffect(PulseEffectCharacter* effect);
    virtual AuraEffectCharacter* getAura() const { return aura_; }
    virtual void setAura(AuraEffectCharacter* aura);
    virtual bool getExited() const { return exited_; }

    // Over the picture: above 1.4 a uniform scale to factor x the picture's
    // height, else stretched to factor x its width and height.
    void setPositionAndScaleForCharacter(SkeletonCharacter* character, float factor);
    void setupOverlayCharacter(SkeletonCharacter* character, int zOffset, float factor);
    void addAuraAndEffect(BaseShapeDetail* shapeDetail, BoxedString* iconName);

    bool canFireShot() override { return true; }
    float getContentScale() override { return 1.0f; }
    void scaleDownBy(float factor) override;
    void scaleUpBy(float factor) override;
    void inflateDeflateFor(float duration) override;
    void runActionOnChildren(ActionStep* action) override;
    void onVisibilityChanged(bool visible) override;
    void onAppearRandomly() override;
    void onExit() override;
    // Whether the picture shows.
    bool isValidConsumable() override;

protected:
    // The picture is visible and the candy has never left a scene.
    bool mayAddOverlays() const;

private:
    PulseEffectCharacter* effect_ = nullptr;  // retained
    AuraEffectCharacter* aura_ = nullptr;     // retained
    bool exited_ = false;
};
