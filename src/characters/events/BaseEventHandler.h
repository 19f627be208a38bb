#pragma once
#include "characters/events/EventHandler.h"
#include "characters/events/EventType.h"
#include "engine/Geometry.h"
#include "engine/RefCounted.h"

class Character;
class RefArray;

// The base of every power. A power is attached to exactly one character (not
// retained: the character owns its powers), lists the event types it
// answers, and raises follow-up events through `raiseEvent`, which carries an
// event chain's callback along: when a raise has the type the chain's
// callback waits for, the callback target hears [new event, context] on a
// later frame, on the root node of the raised event's target.
//
// Each power's `init` calls this `init` first and then appends its event
// types in order; both apply operations do nothing here.
class BaseEventHandler : public RefCounted, public EventHandler {
public:
    BaseEventHandler() = default;
    ~BaseEventHandler() override;

    // BoxedInteger event types, retained.
    virtual RefArray* getApplicableEvents() const { return applicableEvents_; }
    virtual void setApplicableEvents(RefArray* events);

    // The level cell under the character's ground position.
    virtual PointF getGridPositionWithContext(Character* character, EventContext* context);
    // The level cell of a content point of the board layer.
    virtual PointF getGridPositionPosition(EventContext* context, const PointF& point);
    // A cell of the board layer (6 columns, the grid's rows) to a level
    // cell; any other cell is taken as a level cell already.
    virtual PointF convertToLevelFromLayerPosn(EventContext* context, const PointF& cell);
    virtual PointF convertToLayerFromLevelPosn(EventContext* context, const PointF& cell);

    virtual Character* getCharacter() const { return character_; }
    virtual void setCharacter(Character* character) { character_ = character; }
    virtual SizeF getSzWin() const { return szWin_; }
    virtual void setSzWin(const SizeF& size) { szWin_ = size; }

    // On the event's own target, keeping its data.
    virtual void raiseEvent(EventType type, TessavonEvent* event, EventContext* context);
    // With new data, on the character opposite the event's target.
    virtual void raiseEvent(EventType type, TessavonEvent* event, EventContext* context, RefCounted* data);
    // With new data, on the given character.
    virtual void raiseEvent(EventType type, TessavonEvent* event, EventContext* context, RefCounted* data,
                            Character* character);

    virtual bool init();
    // A membership test of the event's type in the applicable events.
    bool canApplyForEvent(TessavonEvent* event) override;
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override;
    void applyOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event, EventContext* context) override;

    // Delayed calls on the character's root node; lost when the node leaves
    // the scene before the delay ends.
    virtual void performSelectorWithObjectAfterDelay(SelectorObject selector, RefCounted* object, float delay,
                                                     Character* character, RefCounted* target);
    virtual void performSelectorWithObjectAfterDelay(SelectorVoid selector, float delay, Character* character,
                                                     RefCounted* target);
    // True after rewinding a designed level whose cannot-proceed rule has
    // fired; a lone board never rewinds.
    virtual bool autoRewindIfRequired(TessavonEvent* event, EventContext* context);

protected:
    // True for a cell of the board layer: 6 columns and the grid's rows.
    static bool isLayerCell(EventContext* context, const PointF& cell);
    // Appends one event type to the applicable events.
    void addApplicableEvent(EventType type);
    // Schedules the chain's callback when `raised` is its type.
    void scheduleCallbackIfDue(TessavonEvent* raised, EventContext* context);

private:
    RefArray* applicableEvents_ = nullptr;  // retained
    Character* character_ = nullptr;        // not retained
    SizeF szWin_;
};
