/*
 * Turns a rule's JSON into a condition and an action record, and answers event questions through
 * the condition. `initWithStringError` stores the JSON parts, which
 * `populateCorrectConditionAction` then needs to pick the classes. Until a condition is set, the
 * four event checks answer false.
 */
#include "levels/rules/ConditionActionPair.h"

#include "app/TessavonJson.h"
#include "levels/TessavonFactory.h"
#include "levels/actions/BaseAction.h"
#include "levels/conditions/BaseCondition.h"

ConditionActionPair::~ConditionActionPair() {
    if (condition_) condition_->release();
    if (action_) action_->release();
}

void ConditionActionPair::setCondition(BaseCondition* condition) { assignRetained(condition_, condition); }

void ConditionActionPair::setAction(BaseAction* action) { assignRetained(action_, action); }

void ConditionActionPair::populateCorrectConditionAction() {
    BoxedString* conditionName = TessavonJson::getJsonValueAsString(conditionData_, "name");
    // A name of "Foo" asks the factory for "FooCondition"; null means there is no such class, and
    // BaseCondition takes its place.
    BaseCondition* condition =
        TessavonFactory::createConditionInstance(BoxedString::create(conditionName->text() + "Condition"));
    if (condition == nullptr) condition = TessavonFactory::createConditionInstance(BoxedString::create("BaseCondition"));
    condition->initWithStringError(conditionData_);
    setCondition(condition);
    condition->onPostInitialize();

    BoxedString* actionName = TessavonJson::getJsonValueAsString(actionData_, "name");
    BaseAction* action = TessavonFactory::createActionInstance(BoxedString::create(actionName->text() + "Action"));
    if (action == nullptr) action = TessavonFactory::createActionInstance(BoxedString::create("BaseAction"));
    // The condition is already in place by now, so a type error from the action's keys leaves the
    // rule with its new condition and its earlier action.
    action->initWithStringError(actionData_);
    setAction(action);
    action->onPostInitialize();
}

bool ConditionActionPair::isValidEvent(GameEventType event) { return condition_ && condition_->isValidEvent(event); }

bool ConditionActionPair::isTerminateEvent(GameEventType event) {
    return condition_ && condition_->isTerminateEvent(event);
}

bool ConditionActionPair::isStartEvent(GameEventType event) { return condition_ && condition_->isStartEvent(event); }

bool ConditionActionPair::isStopEvent(GameEventType event) { return condition_ && condition_->isStopEvent(event); }

ConditionActionPair* ConditionActionPair::initWithStringError(const json::value& data) {
    // Stored before the type check, so a rejected value can still be read back through
    // `getJsonData` after the throw.
    setJsonData(data);
    if (!data.is_object()) throw json::invalid_type_cast("a rule must be an object");
    setConditionData(data["condition"]);
    setActionData(data["action"]);
    return this;
}
