#pragma once
#include "app/TessavonEnum.h"
#include "engine/RefCounted.h"
#include "json/Json.h"

class BaseAction;
class BaseCondition;

// One rule of a level as read from its file: the rule object, its
// "condition" and "action" members, and the condition and action records
// made from them by name (`populateCorrectConditionAction`).
class ConditionActionPair : public RefCounted {
public:
    static ConditionActionPair* create() { return makeAutoreleased<ConditionActionPair>(); }

    ConditionActionPair() = default;
    ~ConditionActionPair() override;

    virtual const json::value& getJsonData() const { return jsonData_; }
    virtual void setJsonData(const json::value& data) { jsonData_ = data; }
    virtual const json::value& getConditionData() const { return conditionData_; }
    virtual void setConditionData(const json::value& data) { conditionData_ = data; }
    virtual const json::value& getActionData() const { return actionData_; }
    virtual void setActionData(const json::value& data) { actionData_ = data; }
    virtual BaseCondition* getCondition() const { return condition_; }
    virtual void setCondition(BaseCondition* condition);
    virtual BaseAction* getAction() const { return action_; }
    virtual void setAction(BaseAction* action);
    // The condition of the "name" + "Condition" class (a plain BaseCondition
    // when no class has that name) and the action of the "name" + "Action"
    // class (a plain BaseAction likewise), each read and set up. A key of the
    // wrong kind raises the JSON type error.
    virtual void populateCorrectConditionAction();
    virtual bool isValidEvent(GameEventType event);
    virtual bool isTerminateEvent(GameEventType event);
    virtual bool isStartEvent(GameEventType event);
    virtual bool isStopEvent(GameEventType event);
    virtual bool init() { return true; }
    // Keeps the rule object, its "condition" and its "action"; a rule that is
    // not an object raises json::invalid_type_cast, a missing member
    // json::invalid_index.
    virtual ConditionActionPair* initWithStringError(const json::value& data);

private:
    json::value jsonData_;
    json::value conditionData_;
    json::value actionData_;
    BaseCondition* condition_ = nullptr;  // retained
    BaseAction* action_ = nullptr;        // retained
};
