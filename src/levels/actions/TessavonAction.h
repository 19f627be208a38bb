#pragma once
#include "engine/BoxedString.h"
#include "engine/RefCounted.h"

// The keys every rule action has: the name that picks its record class and
// its executor, and the event its executor raises when it reports. Setters
// retain the new value and release the old one.
class TessavonAction {
public:
    TessavonAction() = default;
    TessavonAction(const TessavonAction&) = delete;
    TessavonAction& operator=(const TessavonAction&) = delete;

    virtual BoxedString* getName() { return name_.get(); }
    virtual void setName(BoxedString* name) { name_.reset(name); }
    virtual BoxedString* getRaiseEvent() { return raiseEvent_.get(); }
    virtual void setRaiseEvent(BoxedString* event) { raiseEvent_.reset(event); }

    // The executor's class name: the action's name followed by "Executor".
    virtual BoxedString* buildExecutorName() = 0;
    virtual void onPostInitialize() = 0;
    virtual RefCounted* objectForKey(RefCounted* key) = 0;

    virtual ~TessavonAction() = default;

private:
    RefPtr<BoxedString> name_;
    RefPtr<BoxedString> raiseEvent_;
};
