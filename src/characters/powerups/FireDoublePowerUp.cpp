/*
 * Gives its holder a limited run of fire shots and the look that goes with them. The count is
 * filled by init, lowered by onAfterShotFired and read by hasMoreShots, which turns false at zero.
 * Nothing here links the count to the look: the caller has to run unPrepareCharacter once the
 * shots are gone, or the aura and the larger size stay.
 */
#include "characters/powerups/FireDoublePowerUp.h"

#include "app/TessavonUtil.h"
#include "characters/SkeletonCharacter.h"
#include "characters/shots/FireDoubleShot.h"
#include "engine/BoxedString.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"

namespace {

const char* const kAura = "power_up_aura";
const char* const kPowerUp = "power_up";
constexpr float kWait = 0.45f;
constexpr float kScaleSeconds = 0.5f;

// Scales the holder to `factor` x its resting size. The character's root
// node grows, not its skeleton, whose X sign a turn sets meanwhile; a reload
// while grown lands on the same size.
void scaleFigureTo(SkeletonCharacter* character, float factor) {
    if (character->getRootNode() == nullptr) return;
    // The steps run one after the other, so the new size is reached 0.45 + 0.5 = 0.95 seconds
    // after the call.
    character->runAction(SequenceStep::create(
        {DelayStep::create(kWait), EaseStep::bounceInOut(ScaleToStep::create(kScaleSeconds, factor))}));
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
    // The count is replaced, not added to: a holder with 1 shot left that takes a fresh power-up
    // has 3, not 4. Null or another kind leaves it unchanged.
    if (auto* fire = dynamic_cast<FireDoublePowerUp*>(other)) shotsLeft_ = fire->getShotsLeft();
}

Shot* FireDoublePowerUp::buildShotToFire(Consumable* consumable) {
    return FireDoubleShot::createWithConsumable(consumable);
}

void FireDoublePowerUp::onAfterShotFired() { --shotsLeft_; }

bool FireDoublePowerUp::hasMoreShots() { return shotsLeft_ > 0; }
