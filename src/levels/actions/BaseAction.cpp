/*
 * Reads the keys shared by the action kinds and derives the executor's name from the action's
 * name.
 */
#include "levels/actions/BaseAction.h"

#include "app/TessavonJson.h"

// The action "Dialog" gives "DialogExecutor"; without a name the result is "nullExecutor".
BoxedString* BaseAction::buildExecutorName() {
    return BoxedString::create((getName() ? getName()->text() : std::string("null")) + "Executor");
}

BaseAction* BaseAction::initWithStringError(const json::value& data) {
    setName(TessavonJson::getJsonValueAsString(data, "name"));
    setAfterDelay(TessavonJson::getJsonValueAsInt(data, "afterDelay"));
    setRaiseEvent(TessavonJson::getJsonValueAsString(data, "raiseEvent"));
    return this;
}
