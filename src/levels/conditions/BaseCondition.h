#pragma once
#include "engine/RefArray.h"
#include "engine/RefCounted.h"
#include "json/Json.h"
#include "levels/rules/Condition.h"

// The plain rule condition and the base of every kind. Its four lists decide
// on which events the rule is tested (gameEvents), terminated
// (terminateEvents), started (startEvents: every event when empty) and
// stopped (stopEvents: none when empty). The first two hold event numbers
// that the kind adds at set-up (BoxedInteger) and event names from the file
// (BoxedString); the last two hold names only. Names are compared exactly;
// a number without a name matches no name.
class BaseCondition : public RefCounted, public Condition {
public:
    static BaseCondition* create() { return makeAutoreleased<BaseCondition>(); }

    BaseCondition() = default;
    ~BaseCondition() override = default;

    virtual RefArray* getGameEvents() { return gameEvents_.get(); }
    virtual void setGameEvents(RefArray* events) { gameEvents_.reset(events); }
    virtual RefArray* getTerminateEvents() { return terminateEvents_.get(); }
    virtual void setTerminateEvents(RefArray* events) { terminateEvents_.reset(events); }
    virtual RefArray* getStartEvents() { return startEvents_.get(); }
    virtual void setStartEvents(RefArray* events) { startEvents_.reset(events); }
    virtual RefArray* getStopEvents() { return stopEvents_.get(); }
    virtual void setStopEvents(RefArray* events) { stopEvents_.reset(events); }

    // The event's name is in startEvents / stopEvents (false for an empty list).
    virtual bool isValidStartEvent(GameEventType event);
    virtual bool isValidStopEvent(GameEventType event);
    // The event's name is among the BoxedString entries of the list.
    virtual bool isEventContainedInString(GameEventType event, RefArray* events);
    virtual void addEvent(GameEventType event);
    virtual void addTerminateEvent(GameEventType event);
    virtual bool init() { return true; }
    void onPostInitialize() override {}
    BoxedString* buildEvaluatorName() override;
    bool isValidEvent(GameEventType event) override;
    bool isStartEvent(GameEventType event) override;
    bool isStopEvent(GameEventType event) override;
    bool isTerminateEvent(GameEventType event) override;
    // The event's number, or its name, is in the list.
    virtual bool isEventContainedIn(GameEventType event, RefArray* events);
    RefCounted* objectForKey(RefCounted* /*key*/) override { return nullptr; }
    // Reads the lists, "name", "times", "terminateEvent", "eventName" and
    // "raiseEvent"; a key of the wrong kind raises the JSON type error. The
    // kinds read their own keys first, then call this.
    virtual BaseCondition* initWithStringError(const json::value& data);

private:
    RefPtr<RefArray> gameEvents_;
    RefPtr<RefArray> terminateEvents_;
    RefPtr<RefArray> startEvents_;
    RefPtr<RefArray> stopEvents_;
};
