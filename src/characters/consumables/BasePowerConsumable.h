#pragma once
#include "characters/consumables/BaseConsumable.h"
#include "characters/consumables/PowerConsumable.h"

class PowerUpCharacter;

// What the power consumables share: on entering a scene their power-up
// figure takes the place of the candy picture (which is removed, though the
// consumable keeps using its place and size); scaling, swelling and hiding
// carry over to the figure; size and position are the figure's box.
class BasePowerConsumable : public BaseConsumable, public PowerConsumable {
public:
    static constexpr float kContentScale = 2.5f;

    ~BasePowerConsumable() override;

    virtual PowerUpCharacter* getPowerUpCharacter() const { return powerUpCharacter_; }

    bool canFireShot() override { return false; }
    float getContentScale() override { return kContentScale; }
    SizeF getContentSize() override;
    PointF getActualPosition() override;
    void onEnter() override;
    void scaleDownBy(float factor) override;
    void scaleUpBy(float factor) override;
    void inflateDeflateFor(float duration) override;
    void onVisibilityChanged(bool visible) override;

protected:
    virtual const char* powerUpCharacterName() const = 0;
    virtual int powerUpCharacterTag() const = 0;
    TessavonColor* glowColor() override;
    // Lets the figure go (after `onBeforeExit` when asked).
    void releasePowerUpCharacter(bool beforeExit);

private:
    PowerUpCharacter* powerUpCharacter_ = nullptr;  // retained
};
