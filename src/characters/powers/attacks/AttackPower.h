#pragma once

class EventContext;
class TessavonEvent;

// An attack answers an event raised on its own character and one raised on
// the character opposite alike: `applyPowerContext` does its work. Base is
// BaseEventHandler or BaseAttackEventHandler.
template <class Base>
class AttackPower : public Base {
public:
    virtual void applyPowerContext(TessavonEvent* event, EventContext* context) = 0;

    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override {
        applyPowerContext(event, context);
    }
    void applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event, EventContext* context) override {
        applyPowerContext(event, context);
    }
};
