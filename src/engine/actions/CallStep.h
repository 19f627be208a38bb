#pragma once
#include <functional>

#include "engine/actions/InstantStep.h"

// Calls a function, or a member function of a target (with an object). The
// target and the object are retained until the step is destroyed.
class CallStep : public InstantStep {
public:
    static CallStep* create(std::function<void()> function);
    static CallStep* create(RefCounted* target, SelectorVoid selector);
    static CallStep* create(RefCounted* target, SelectorObject selector, RefCounted* object);

    bool init(std::function<void()> function);
    bool init(RefCounted* target, SelectorVoid selector);
    bool init(RefCounted* target, SelectorObject selector, RefCounted* object);

    ActionStep* clone() const override;

    CallStep() = default;
    ~CallStep() override;

protected:
    void execute() override;

private:
    std::function<void()> function_;
    RefCounted* callTarget_ = nullptr;
    SelectorVoid selectorVoid_ = nullptr;
    SelectorObject selectorObject_ = nullptr;
    RefCounted* object_ = nullptr;
};
