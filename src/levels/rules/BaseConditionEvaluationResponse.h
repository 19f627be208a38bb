#pragma once
#include "engine/RefCounted.h"
#include "levels/rules/ConditionEvaluationResponse.h"

// A response that did not hold and raises event 0 until told otherwise; the
// kinds with a point to pass on derive from it.
class BaseConditionEvaluationResponse : public RefCounted, public ConditionEvaluationResponse {
public:
    static BaseConditionEvaluationResponse* create() { return makeAutoreleased<BaseConditionEvaluationResponse>(); }

    BaseConditionEvaluationResponse() = default;
    ~BaseConditionEvaluationResponse() override = default;
    virtual bool init() { return true; }
};
