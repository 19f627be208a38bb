/*
 * Builds the hero and keeps its face in step with its state. One table, indexed by state, gives
 * both the jaw attachment and the blinking animation. Initialisation stores the state, registers
 * the animations, attaches the shared powers and ends in the after-init hook, which refreshes the
 * expression. Later calls to setState refresh the expression too but register no animation, so the
 * blinking stays the one chosen at build time.
 */
#include "characters/heroes/Zavo.h"

#include "app/AppDetails.h"
#include "characters/heroes/HeroPowers.h"
#include "engine/BoxedString.h"
#include "engine/RefDictionary.h"
#include "engine/actions/Actions.h"

namespace {
constexpr const char* kExpressionSlot = "jaw";
constexpr const char* kRunCycle = "run_cycle_4";  // sideways (looping) and upwards (once)
constexpr const char* kEating = "eating candy";

struct StateLook {
    const char* expression;
    const char* blinking;  // null: no blinking
};
constexpr StateLook kLooks[] = {
    {"jaw_angry", "blinking_angry_zavo"},  {"jaw_confident", "blinking_confident_zavo"},
    {"jaw_happy", "blinking_happy_zavo"},  {"jaw_scared", "blinking_scared_zavo"},
    {"jaw_Surprised", "blinking_surprised_zavo"}, {"jaw_angry", nullptr},
};
// Bounds-checks the state before indexing: 2 gives the happy row, while -1 or 6 gives null. State
// 5 is a real row whose blinking is null, so callers test both pointers.
const StateLook* lookFor(int state) {
    return state >= 0 && state < static_cast<int>(std::size(kLooks)) ? &kLooks[state] : nullptr;
}
}  // namespace

Zavo* Zavo::create() { return makeAutoreleased<Zavo>(); }

bool Zavo::initCharacter() { return initCharacter(kDefaultState); }
bool Zavo::initCharacter(int state) { return initCharacterWithName(state, BoxedString::create("zavo")); }

bool Zavo::initCharacterWithName(int state, BoxedString* name) {
    // Stored before anything else because the after-init hook below refreshes the expression from
    // state_; set later, the hero would first show the default face.
    state_ = state;
    setName(name);
    addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus("idle_breathing", false, kIdleAnimation, kHealthy);
    const StateLook* look = lookFor(state);
    if (look != nullptr && look->blinking != nullptr) {
        addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus(look->blinking, false, kIdleAnimation, kHealthy);
    }
    HeroPowers::attachTo(this);
    onAfterInitShouldAddLightingEffects(false, true);
    return true;
}

void Zavo::onAfterInitShouldAddLightingEffects(bool flag, bool addLighting) {
    SkeletonCharacter::onAfterInitShouldAddLightingEffects(flag, addLighting);
    updateExpressions();
    for (const char* name : {kRunCycle, kEating}) addAnimationsToStopOnVictim(name);
}

void Zavo::setState(int state) {
    state_ = state;
    updateExpressions();
}

void Zavo::onResetCharacter() { setState(kDefaultState); }

BoxedString* Zavo::getFaceExpressionForCurrentState() {
    const StateLook* look = lookFor(state_);
    // State 9 has no row, so it falls back to the angry jaw instead of reading past the table.
    return BoxedString::create(look != nullptr ? look->expression : "jaw_angry");
}

RefDictionary* Zavo::getSlotVsAttachmentsForCurrentState() {
    RefDictionary* attachments = RefDictionary::create();
    attachments->set(kExpressionSlot, getFaceExpressionForCurrentState());
    return attachments;
}

BoxedString* Zavo::className() { return BoxedString::create("Zavo"); }
void Zavo::onAboutToMoveSideways() { playAnimationLoop(kRunCycle, true); }
// The sideways run loops, so it needs this explicit stop.
void Zavo::stopMovingSideways() { stopAnimation(kRunCycle); }
void Zavo::onAboutToMoveUp() { playAnimationLoop(kRunCycle, false); }

void Zavo::onAboutToConsumeConsumable() {
    playAnimationLoop(kEating, false);
    if (!AppDetails::isMPPaidApp()) return;
    // The delayed callback holds its own reference, so the hero is still alive when the reset runs
    // half a second later.
    RefPtr<Zavo> self(this);
    runAction(SequenceStep::create({DelayStep::create(0.5f), CallStep::create([self]() { self->resetCharacter(); })}));
}

BoxedString* Zavo::getLoadingAnimation() { return BoxedString::create("run_cycle_4"); }
