/*
 * Assembles the blob and switches it between resting and moving. Each about-to-move hook stops the
 * idles and plays one movement animation once; reaching the destination stops that animation,
 * restores the pose and starts the idles again. The two sides must stay paired, or the blob would
 * be left without its idles.
 */
#include "characters/monsters/DarkBlob.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/GuardRegionEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/DarkBlobAttackEventHandler.h"
#include "characters/powers/candy/ChooseCandyTargetEventHandler.h"
#include "characters/powers/moves/DarkBlobMoveEventHandler.h"
#include "engine/BoxedString.h"

DarkBlob* DarkBlob::create() { return makeAutoreleased<DarkBlob>(); }

bool DarkBlob::initCharacter() {
    setName(BoxedString::create("darkblob"));
    // These idles are not marked as always playing, so they can be silenced while the blob moves.
    Cast::catalogue(this, {
                              Cast::idle("squish"),
                              Cast::idle("eye_movement_2"),
                              Cast::idle("drop_1"),
                              Cast::idle("chocolate_drops"),
                              Cast::health("death", kDead),
                          });
    addPower(HealthChangeEventHandler::create());
    addPower(ChooseCandyTargetEventHandler::create());
    addPower(DarkBlobMoveEventHandler::create());
    addPower(DarkBlobAttackEventHandler::create());
    addPower(ChangeEquationEventHandler::create());
    addPower(GuardRegionEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, true);
    return true;
}

BoxedString* DarkBlob::className() { return BoxedString::create("DarkBlob"); }

// Ends the sideways animation alone; the idles stay stopped until onReachedDestination.
void DarkBlob::stopMovingSideways() { stopAnimation("moving"); }

void DarkBlob::onAboutToMoveUp() {
    stopIdleAnimations();
    playAnimationLoop("jump", false);
}

void DarkBlob::onAboutToMoveDown() {
    // Moving down uses the same animation as moving up, so one stop on arrival covers both.
    stopIdleAnimations();
    playAnimationLoop("jump", false);
}

void DarkBlob::onAboutToMoveSideways() {
    stopIdleAnimations();
    playAnimationLoop("moving", false);
}

void DarkBlob::onReachedDestination() {
    stopAnimation("moving");
    // Arrival does not record which kind of move has ended, so both movement animations are
    // stopped.
    stopAnimation("jump");
    resetCharacter();
    // The setup pose is restored before the idles start, so that they begin from a neutral
    // skeleton and not from the last frame of a move.
    setToSetupPose();
    startIdleAnimations();
}
