#include "characters/powerups/FireDoublePowerUp.h"

#include <cmath>

#include "app/TessavonUtil.h"
#include "characters/SkeletonCharacter.h"
#include "characters/shots/FireDoubleShot.h"
#include "engine/BoxedString.h"
#include "engine/SkeletonAnimator.h"
#include "engine/actions/Actions.h"

namespace {

const char* const kAura = "power_up_aura";
const char* const kPowerUp = "power_up";
constexpr float kWait = 0.45f;
constexpr float kScaleSeconds = 0.5f;

// Scales the holder's figure to `factor` x its original scale, keeping the
// way it faces. The original is the character's own record, so a reload
// while grown lands on the same size.
void scaleFigureTo(SkeletonCharacter* character, float factor) {
    SkeletonAnimator* figure = character->getSkeletonNode();
    if (figure == nullptr) return;
    const float scale = character->getOriginalScale() * factor;
    const float sign = figure->getScaleX() < 0.0f ? -1.0f : 1.0f;
    character->runCharacterAction(SequenceStep::create(
        {DelayStep::create(kWait),
         EaseStep::bounceInOut(ScaleToStep::create(kScaleSeconds, sign * scale, scale))}));
}

}  // namespace

FireDoublePowerUp* FireDoublePowerUp::create() { return makeAutoreleased<FireDoublePowerUp>(); }

BoxedString* FireDoublePowerUp::getClassName() { return BoxedString::create("FireDoublePowerUp"); }

bool FireDoublePowerUp::init() {
    shotsLeft_ = kShots;
    return BasePowerUp::init();
}

void FireDoublePowerUp::animateCharacter(SkeletonCharacter* character) {
    if (character != nullptr) character->playAnimationLoop(kAura, true);
}

void FireDoublePowerUp::prepareCharacter(SkeletonCharacter* character) {
    if (character == nullptr) return;
    animateCharacter(character);
    TessavonUtil::getSharedInstance()->playSound(BoxedString::create("Assets/audio/sounds/power-up.aac"));
    character->playAnimationLoop(kPowerUp, false);
    scaleFigureTo(character, kGrowth);
}

void FireDoublePowerUp::unPrepareCharacter(SkeletonCharacter* character) {
    if (character == nullptr) return;
    TessavonUtil::getSharedInstance()->playSound(BoxedString::create("Assets/audio/sounds/power-down.aac"));
    character->stopAnimation(kAura);
    scaleFigureTo(character, 1.0f);
}

void FireDoublePowerUp::reloadWith(PowerUp* other) {
    if (auto* fire = dynamic_cast<FireDoublePowerUp*>(other)) shotsLeft_ = fire->getShotsLeft();
}

Shot* FireDoublePowerUp::buildShotToFire(Consumable* consumable) {
    return FireDoubleShot::createWithConsumable(consumable);
}

void FireDoublePowerUp::onAfterShotFired() { --shotsLeft_; }

bool FireDoublePowerUp::hasMoreShots() { return shotsLeft_ > 0; }
