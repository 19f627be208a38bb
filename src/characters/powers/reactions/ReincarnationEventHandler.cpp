/*
 * Takes a defeated character through fading out, moving to its origin and fading in, with events
 * raised on both sides of the change. Unlike the hero reactions it acts on the event's target, not
 * on the handler's own character. The event and the context are kept by the sequence and handed to
 * the closing events, so listeners there get the same pair as at the start. Life is taken at the
 * end, once the character is back.
 */
#include "characters/powers/reactions/ReincarnationEventHandler.h"

#include <cmath>

#include "app/AppDetails.h"
#include "board/GameController.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "engine/RefArray.h"
#include "engine/actions/Actions.h"

ReincarnationEventHandler* ReincarnationEventHandler::create() { return makeAutoreleased<ReincarnationEventHandler>(); }

bool ReincarnationEventHandler::init() {
    if (!BaseEventHandler::init()) return false;
    addApplicableEvent(kDied);
    addApplicableEvent(kSelfDestroyed);
    return true;
}

void ReincarnationEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    auto* target = event != nullptr ? dynamic_cast<SkeletonCharacter*>(event->getTarget()) : nullptr;
    if (target == nullptr) return;
    // Must come before the dead flag and the events, which a rewinding level should not see.
    if (autoRewindIfRequired(event, context)) return;
    raiseBeforeReincarnateEventContext(event, context);
    raiseEvent(kHaltMove, event, context);
    // Read before the fade-out starts, as the opacity would be lost afterwards. Outside the
    // multiplayer edition the character comes back fully opaque.
    const float opacity = AppDetails::isMPPaidApp() ? target->getOpacity() : 1.0f;
    // Maps 0..1 to 0..255 with rounding: 0.5 gives 127.5 and so 128. An opacity above 1 would not
    // fit the byte.
    const auto returnOpacity = static_cast<std::uint8_t>(std::lround(opacity * 255.0f));

    RefPtr<ReincarnationEventHandler> self(this);
    RefPtr<SkeletonCharacter> kept(target);
    RefPtr<TessavonEvent> keptEvent(event);
    RefPtr<EventContext> keptContext(context);
    target->runAction(SequenceStep::create({
        FadeOutStep::create(0.5f),
        DelayStep::create(1.0f),
        CallStep::create([self, kept]() { self->onReincarnate(kept.get()); }),
        FadeToStep::create(0.5f, returnOpacity),
        CallStep::create([self, kept, keptEvent, keptContext]() {
            // Both flags are cleared before the reset and before the closing events, whose
            // listeners thus find a living character.
            kept->setIsDead(false);
            kept->setIsVictimOfOpponentsPower(false);
            kept->resetCharacter();
            self->raiseAfterReincarnateEvent(RefArray::createWith({keptEvent.get(), keptContext.get()}));
        }),
    }));
}

void ReincarnationEventHandler::raiseBeforeReincarnateEventContext(TessavonEvent* event, EventContext* context) {
    raiseEvent(kBeforeReincarnate, event, context);
    // Set after the event, so listeners of kBeforeReincarnate run before this call marks the
    // target dead.
    if (event != nullptr && event->getTarget() != nullptr) event->getTarget()->setIsDead(true);
}

void ReincarnationEventHandler::raiseAfterReincarnateEvent(RefArray* array) {
    // The order of the array matters: event first, context second. Without an event nothing is
    // raised; without a context the closing events still are, but no life is taken.
    auto* event = array != nullptr ? array->atAs<TessavonEvent>(0) : nullptr;
    auto* context = array != nullptr ? array->atAs<EventContext>(1) : nullptr;
    if (event == nullptr) return;
    if (event->getType() != kSelfDestroyed && context != nullptr && context->getScene() != nullptr) {
        // Comes before the two events, so their listeners run after the life has been taken.
        context->getScene()->onReduceLifeOfWithImpact(event->getTarget(), 1);
    }
    raiseEvent(kAfterReincarnate, event, context);
    raiseEvent(kVictimStateReset, event, context);
}

void ReincarnationEventHandler::onReincarnate(SkeletonCharacter* character) {
    // The origin already has the position adjustment taken off.
    if (character != nullptr) character->setPositionInternal(character->getOriginPosition());
}
