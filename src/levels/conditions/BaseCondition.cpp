/*
 * Reads a condition from JSON and answers whether an event tests, starts, stops or terminates its
 * rule. The game and terminate lists may mix numbers and names, so their checks try the number
 * first and then the name; the start and stop lists are matched by name alone. Reading replaces
 * all four lists, so events added in code must come after initWithStringError or they are lost.
 */
#include "levels/conditions/BaseCondition.h"

#include "app/TessavonJson.h"

namespace {
// Appends a boxed event number to a list, making the list when there is none.
RefArray* appendEventNumber(RefArray* list, GameEventType event) {
    // A new list is autoreleased, so the caller must pass the returned pointer to a setter to keep
    // it.
    if (list == nullptr) list = RefArray::create();
    list->append(BoxedInteger::create(event));
    return list;
}
}  // namespace

// Unlike isStartEvent, this needs a real match: with an empty list isStartEvent is true and this
// is false.
bool BaseCondition::isValidStartEvent(GameEventType event) { return isEventContainedInString(event, getStartEvents()); }

bool BaseCondition::isValidStopEvent(GameEventType event) { return isEventContainedInString(event, getStopEvents()); }

bool BaseCondition::isEventContainedInString(GameEventType event, RefArray* events) {
    if (events == nullptr) return false;
    BoxedString* name = TessavonEnum::getSharedInstance()->gameEventTypeToString(event);
    if (name == nullptr) return false;
    for (RefCounted* entry : *events) {
        // The cast skips boxed numbers, so a mixed list can be searched here without sorting it
        // first.
        if (auto* text = dynamic_cast<BoxedString*>(entry); text != nullptr && text->equals(name)) return true;
    }
    return false;
}

bool BaseCondition::isEventContainedIn(GameEventType event, RefArray* events) {
    if (events == nullptr) return false;
    for (RefCounted* entry : *events) {
        // Comparing numbers first lets an event added in code match even when it has no name.
        if (auto* number = dynamic_cast<BoxedInteger*>(entry); number != nullptr && number->getValue() == event)
            return true;
    }
    return isEventContainedInString(event, events);
}

// Appends to the list read from the file when there is one, so the file's names stay valid beside
// the added number.
void BaseCondition::addEvent(GameEventType event) { setGameEvents(appendEventNumber(getGameEvents(), event)); }

void BaseCondition::addTerminateEvent(GameEventType event) {
    setTerminateEvents(appendEventNumber(getTerminateEvents(), event));
}

// The name "Touch" gives "TouchEvaluator"; a condition without a name gives "nullEvaluator".
BoxedString* BaseCondition::buildEvaluatorName() {
    return BoxedString::create((getName() ? getName()->text() : std::string("null")) + "Evaluator");
}

bool BaseCondition::isValidEvent(GameEventType event) { return isEventContainedIn(event, getGameEvents()); }

bool BaseCondition::isTerminateEvent(GameEventType event) { return isEventContainedIn(event, getTerminateEvents()); }

bool BaseCondition::isStartEvent(GameEventType event) {
    RefArray* events = getStartEvents();
    // A null list and an empty one both mean no restriction, so a rule without start events starts
    // on the first event it is offered.
    return events == nullptr || events->empty() || isEventContainedInString(event, events);
}

bool BaseCondition::isStopEvent(GameEventType event) {
    RefArray* events = getStopEvents();
    // The opposite default to isStartEvent: with no stop events listed, nothing stops the rule.
    return events != nullptr && !events->empty() && isEventContainedInString(event, events);
}

BaseCondition* BaseCondition::initWithStringError(const json::value& data) {
    setGameEvents(TessavonJson::buildStringArray(data, "gameEvents"));
    setTerminateEvents(TessavonJson::buildStringArray(data, "terminateEvents"));
    setName(TessavonJson::getJsonValueAsString(data, "name"));
    setTimes(TessavonJson::getJsonValueAsInt(data, "times"));
    setTerminateEvent(TessavonJson::getJsonValueAsString(data, "terminateEvent"));
    setEventName(TessavonJson::getJsonValueAsString(data, "eventName"));
    setRaiseEvent(TessavonJson::getJsonValueAsString(data, "raiseEvent"));
    setStartEvents(TessavonJson::buildStringArray(data, "startEvents"));
    setStopEvents(TessavonJson::buildStringArray(data, "stopEvents"));
    return this;
}
