/*
 * Builds the hero and maps its state number to a face and a blinking animation through one table.
 * The initialisers all lead to initCharacterWithName, which stores the state, registers the idle
 * animations, attaches the powers and then finishes the set-up. Later state changes go through
 * setState, which refreshes the face but not the blinking. The movement and eating hooks play
 * animations by the names shared at the top.
 */
#include "characters/heroes/Doze.h"

#include "app/AppDetails.h"
#include "characters/heroes/HeroPowers.h"
#include "engine/BoxedString.h"
#include "engine/RefDictionary.h"
#include "engine/actions/Actions.h"

namespace {
constexpr const char* kExpressionSlot = "expressions";
constexpr const char* kSidewaysLoop = "run_cycle4";
constexpr const char* kUpwardMove = "jump";
constexpr const char* kEating = "eating_candy";

struct StateLook {
    const char* expression;
    const char* blinking;
};
// The row index is the state number, so a row inserted anywhere but at the end renumbers the
// states after it.
constexpr StateLook kLooks[] = {
    {"angry", "blinking_angry_doze"},         {"pugg", "blinking_pugg_doze"},
    {"happy", "blinking_happy_doze"},         {"surprised", "blinking_surprised_doze"},
    {"ecstatic", "blinking_ecstatic_doze"},   {"thinking", "blinking_thinking_doze"},
};
const StateLook* lookFor(int state) {
    // With six rows, states 0 to 5 find a look, while -1 and 6 give null, which callers have to
    // handle.
    return state >= 0 && state < static_cast<int>(std::size(kLooks)) ? &kLooks[state] : nullptr;
}
}  // namespace

Doze* Doze::create() { return makeAutoreleased<Doze>(); }

bool Doze::initCharacter() { return initCharacter(0); }
bool Doze::initCharacter(int state) { return initCharacterWithName(state, BoxedString::create("doze")); }

bool Doze::initCharacterWithName(int state, BoxedString* name) {
    // Stored before the set-up call below, whose override refreshes the expression.
    state_ = state;
    setName(name);
    addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus("idle_breathing", false, kIdleAnimation, kHealthy);
    // The blinking is chosen here only: a hero built in state 0 and moved to state 2 shows the
    // happy face but keeps the angry blinking.
    if (const StateLook* look = lookFor(state)) {
        addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus(look->blinking, false, kIdleAnimation, kHealthy);
    }
    HeroPowers::attachTo(this);
    onAfterInitShouldAddLightingEffects(false, true);
    return true;
}

// Runs the base step first, then puts on the blue skin and the face, so a hero starts out blue
// whatever its state.
void Doze::onAfterInitShouldAddLightingEffects(bool flag, bool addLighting) {
    SkeletonCharacter::onAfterInitShouldAddLightingEffects(flag, addLighting);
    applyPrimarySkin();
    updateExpressions();
    for (const char* name : {kSidewaysLoop, kEating, kUpwardMove}) addAnimationsToStopOnVictim(name);
}

void Doze::setState(int state) {
    state_ = state;
    updateExpressions();
}

// Goes back to state 0, not to the state the hero was built with.
void Doze::onResetCharacter() { setState(0); }

BoxedString* Doze::getFaceExpressionForCurrentState() {
    const StateLook* look = lookFor(state_);
    return BoxedString::create(look != nullptr ? look->expression : "doze_final_happy1");
}

// Builds a new dictionary from the present state at each call, so no stale face is kept.
RefDictionary* Doze::getSlotVsAttachmentsForCurrentState() {
    RefDictionary* attachments = RefDictionary::create();
    attachments->set(kExpressionSlot, getFaceExpressionForCurrentState());
    return attachments;
}

BoxedString* Doze::className() { return BoxedString::create("Doze"); }
void Doze::applyPrimarySkin() { setSkin("blue"); }
void Doze::applySecondarySkin() { setSkin("yellow"); }
// The run repeats until stopMovingSideways ends it, so the two calls belong together; the jump
// below is not looped and has no matching stop.
void Doze::onAboutToMoveSideways() { playAnimationLoop(kSidewaysLoop, true); }
void Doze::stopMovingSideways() { stopAnimation(kSidewaysLoop); }
void Doze::onAboutToMoveUp() { playAnimationLoop(kUpwardMove, false); }

void Doze::onAboutToConsumeConsumable() {
    playAnimationLoop(kEating, false);
    // Outside this edition the hero eats without a reset being scheduled here.
    if (!AppDetails::isMPPaidApp()) return;
    // The captured reference keeps the hero alive until the call, half a second later, has run.
    RefPtr<Doze> self(this);
    runAction(SequenceStep::create({DelayStep::create(0.5f), CallStep::create([self]() { self->resetCharacter(); })}));
}

BoxedString* Doze::getLoadingAnimation() { return BoxedString::create("idle_waiting"); }
