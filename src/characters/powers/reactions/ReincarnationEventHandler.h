#pragma once
#include "characters/events/BaseEventHandler.h"

class SkeletonCharacter;

// A defeated character (kDied) or one that destroyed itself (kSelfDestroyed)
// fades out, comes back at its origin 1.5 s later and fades in, 2 s in all:
// kBeforeReincarnate and the dead flag first, kHaltMove, then at the end the
// flags are cleared, the character reset, one life taken from it through the
// scene (not for kSelfDestroyed), kAfterReincarnate and kVictimStateReset.
// In the multiplayer edition it comes back as transparent as it was. On a
// designed level whose cannot-proceed rule has fired the level rewinds
// instead.
class ReincarnationEventHandler : public BaseEventHandler {
public:
    static ReincarnationEventHandler* create();

    bool init() override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
    virtual void raiseBeforeReincarnateEventContext(TessavonEvent* event, EventContext* context);
    // [event, context].
    virtual void raiseAfterReincarnateEvent(RefArray* array);
    // Puts the character at its origin.
    virtual void onReincarnate(SkeletonCharacter* character);
};
