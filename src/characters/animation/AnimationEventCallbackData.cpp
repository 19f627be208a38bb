/*
 * Creates listeners for integer skeleton events and balances the references they hold on target
 * and data.
 */
#include "characters/animation/AnimationEventCallbackData.h"

AnimationEventCallbackData* AnimationEventCallbackData::create(RefCounted* target, SelectorObject selector,
                                                               int eventType, RefCounted* data) {
    AnimationEventCallbackData* listener = makeAutoreleased<AnimationEventCallbackData>();
    if (listener != nullptr) listener->initWithTargetWithSelectorWithEventWithData(target, selector, eventType, data);
    return listener;
}

// A target that in turn keeps this listener alive forms a reference cycle, and this destructor
// cannot run until one side lets go.
AnimationEventCallbackData::~AnimationEventCallbackData() {
    if (target_) target_->release();
    if (data_) data_->release();
}

bool AnimationEventCallbackData::initWithTargetWithSelectorWithEventWithData(RefCounted* target,
                                                                             SelectorObject selector, int eventType,
                                                                             RefCounted* data) {
    // Target and data go through the retaining setters, because the destructor releases both.
    setCallbackTarget(target);
    selector_ = selector;
    eventType_ = eventType;
    setCallbackData(data);
    return true;
}
