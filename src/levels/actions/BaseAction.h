#pragma once
#include "engine/BoxedValues.h"
#include "engine/RefCounted.h"
#include "json/Json.h"
#include "levels/actions/TessavonAction.h"

// The plain action record of a rule and the base of every kind: "name",
// "afterDelay" (whole seconds, -1 when absent) and "raiseEvent". The kinds
// read their own keys first, then these.
class BaseAction : public RefCounted, public TessavonAction {
public:
    static BaseAction* create() { return makeAutoreleased<BaseAction>(); }

    BaseAction() = default;
    ~BaseAction() override = default;

    virtual BoxedInteger* getAfterDelay() { return afterDelay_.get(); }
    virtual void setAfterDelay(BoxedInteger* delay) { afterDelay_.reset(delay); }
    virtual bool init() { return true; }
    BoxedString* buildExecutorName() override;
    void onPostInitialize() override {}
    RefCounted* objectForKey(RefCounted* /*key*/) override { return nullptr; }
    // A key of the wrong kind raises the JSON type error.
    virtual BaseAction* initWithStringError(const json::value& data);

private:
    RefPtr<BoxedInteger> afterDelay_;
};
