/*
 * Sets up an exploding monster with seven powers, among them one that follows a target and one for
 * reincarnation. All its movement is shown by one loop, "hop_with_splash": the three hooks that
 * announce a move start it and stopMovingSideways() stops it. The idles are left alone throughout.
 */
#include "characters/monsters/Razurozad.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/ExplosionEventHandler.h"
#include "characters/powers/candy/ChooseCandyTargetEventHandler.h"
#include "characters/powers/candy/FollowDozeTargetEventHandler.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "characters/powers/reactions/ReincarnationEventHandler.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"

Razurozad* Razurozad::create() { return makeAutoreleased<Razurozad>(); }

bool Razurozad::initCharacter() {
    setName(BoxedString::create("razurozad"));
    // Only kDead has a health animation, although the monster is set to need two shots; no wounded
    // animation is listed.
    Cast::catalogue(this, {
                              Cast::idle("idle4"),
                              Cast::idle("notes"),
                              Cast::health("death", kDead),
                          });
    addPower(ChooseCandyTargetEventHandler::create());
    addPower(MoveTowardsTargetEventHandler::create());
    addPower(ChangeEquationEventHandler::create());
    addPower(HealthChangeEventHandler::create());
    addPower(ExplosionEventHandler::create());
    addPower(FollowDozeTargetEventHandler::create());
    addPower(ReincarnationEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, true);
    setShotsNeeded(BoxedInteger::create(2));
    return true;
}

BoxedString* Razurozad::className() { return BoxedString::create("Razurozad"); }

// Because up, down and sideways share one loop, this stops the hop whichever hook started it. The
// name must stay the same in all four methods.
void Razurozad::stopMovingSideways() { stopAnimation("hop_with_splash"); }

void Razurozad::onAboutToMoveUp() { playAnimationLoop("hop_with_splash", false); }

void Razurozad::onAboutToMoveDown() { playAnimationLoop("hop_with_splash", false); }

// Same loop as for up and down; direction makes no difference to the animation.
void Razurozad::onAboutToMoveSideways() { playAnimationLoop("hop_with_splash", false); }
