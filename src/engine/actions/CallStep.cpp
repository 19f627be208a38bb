/*
 * Stores one of three kinds of call, chosen by the init overload, and makes it in execute. Which
 * field is set tells execute and clone the kind, so an instance should be initialised once, with
 * one overload.
 */
#include "engine/actions/CallStep.h"

CallStep* CallStep::create(std::function<void()> function) {
    return makeAutoreleased<CallStep>(std::move(function));
}

CallStep* CallStep::create(RefCounted* target, SelectorVoid selector) {
    return makeAutoreleased<CallStep>(target, selector);
}

CallStep* CallStep::create(RefCounted* target, SelectorObject selector, RefCounted* object) {
    return makeAutoreleased<CallStep>(target, selector, object);
}

bool CallStep::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

bool CallStep::init(RefCounted* target, SelectorVoid selector) {
    // This reference is given back in the destructor.
    assignRetained(callTarget_, target);
    selectorVoid_ = selector;
    return true;
}

bool CallStep::init(RefCounted* target, SelectorObject selector, RefCounted* object) {
    assignRetained(callTarget_, target);
    assignRetained(object_, object);
    selectorObject_ = selector;
    return true;
}

CallStep::~CallStep() {
    if (callTarget_) callTarget_->release();
    if (object_) object_->release();
}

// The copy shares the target and object and holds its own references to them. A std::function is
// copied, so state captured by value is duplicated.
ActionStep* CallStep::clone() const {
    CallStep* copy = nullptr;
    if (selectorObject_) {
        copy = create(callTarget_, selectorObject_, object_);
    } else if (selectorVoid_) {
        copy = create(callTarget_, selectorVoid_);
    } else {
        copy = create(function_);
    }
    return copy;
}

void CallStep::execute() {
    // No copy of the function (it could allocate every frame): the runner and
    // the composites keep this step alive while it runs.
    if (function_) {
        function_();
    } else if (callTarget_ && selectorVoid_) {
        (callTarget_->*selectorVoid_)();
    } else if (callTarget_ && selectorObject_) {
        (callTarget_->*selectorObject_)(object_);
    }
}
