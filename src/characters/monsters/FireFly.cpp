/*
 * Sets up a flying monster from a list of animations and six powers. It gets no candy-choosing
 * power, unlike Gecko or Hypno; its movement comes from the random-flight and move-towards-target
 * powers, and its jumps from an action built on request.
 */
#include "characters/monsters/FireFly.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/GuardRegionEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/LaserAttackEventHandler.h"
#include "characters/powers/moves/FlyRandomlyEventHandler.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "engine/BoxedString.h"

FireFly* FireFly::create() { return makeAutoreleased<FireFly>(); }

bool FireFly::initCharacter() {
    setName(BoxedString::create("firefly"));
    // The five body loops are catalogued with alwaysIdle rather than idle, each for its own part
    // of the body. Death is the one health state with an animation, so no wounded state is listed.
    Cast::catalogue(this, {
                              Cast::alwaysIdle("bobbing_up_n_dwn"),
                              Cast::alwaysIdle("brain_moving"),
                              Cast::alwaysIdle("wing_fluttring"),
                              Cast::alwaysIdle("jello_like"),
                              Cast::alwaysIdle("eye_moving"),
                              Cast::health("death", kDead),
                          });
    addPower(HealthChangeEventHandler::create());
    addPower(FlyRandomlyEventHandler::create());
    addPower(ChangeEquationEventHandler::create());
    addPower(GuardRegionEventHandler::create());
    addPower(MoveTowardsTargetEventHandler::create());
    addPower(LaserAttackEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, false);
    return true;
}

BoxedString* FireFly::className() { return BoxedString::create("FireFly"); }

// The step comes from a Cast helper that Gecko, PartyFig and Snagon use too, so a change in the
// helper reaches all four. It goes with canBuildJumpAction(), which returns true in the header.
ActionStep* FireFly::buildJumpAction() { return Cast::glideToTarget(this); }
