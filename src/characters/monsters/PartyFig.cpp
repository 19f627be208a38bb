/*
 * Sets up a monster that walks, jumps and guards a region, and links its movement to animation
 * loops. The powers are attached in initCharacter(); the movement hooks below only start or stop
 * loops by name and keep no record of what is playing. None of them touches the four idles.
 */
#include "characters/monsters/PartyFig.h"

#include "characters/monsters/Cast.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/GuardRegionEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/FartAttackEventHandler.h"
#include "characters/powers/candy/ChooseCandyTargetEventHandler.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "engine/BoxedString.h"

PartyFig* PartyFig::create() { return makeAutoreleased<PartyFig>(); }

bool PartyFig::initCharacter() {
    setName(BoxedString::create("party_fig"));
    Cast::catalogue(this, {
                              Cast::idle("idle_breathing"),
                              Cast::idle("idle_ear_flicking"),
                              Cast::idle("idle_ghantlet_flashing"),
                              Cast::idle("idle_kilt_flapping"),
                              Cast::health("death", kDead),
                          });
    addPower(HealthChangeEventHandler::create());
    addPower(ChooseCandyTargetEventHandler::create());
    addPower(MoveTowardsTargetEventHandler::create());
    addPower(ChangeEquationEventHandler::create());
    addPower(GuardRegionEventHandler::create());
    addPower(FartAttackEventHandler::create());
    onAfterInitShouldAddLightingEffects(false, true);
    return true;
}

BoxedString* PartyFig::className() { return BoxedString::create("PartyFig"); }

// Ends the loop that onAboutToMoveSideways() starts. The two are tied only by the name "moving",
// so a rename must change both.
void PartyFig::stopMovingSideways() { stopAnimation("moving"); }

// Moving up has its own loop; moving down has no override here and keeps the inherited behaviour.
void PartyFig::onAboutToMoveUp() { playAnimationLoop("jumping", false); }

void PartyFig::onAboutToMoveSideways() { playAnimationLoop("moving", false); }

// Builds the step with the helper shared with FireFly, Gecko and Snagon.
ActionStep* PartyFig::buildJumpAction() { return Cast::glideToTarget(this); }
