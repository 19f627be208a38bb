#pragma once
#include "engine/RefCounted.h"

// A listener for the integer events a character's skeleton animations carry:
// when an event with this value is reached, the selector runs on the target
// with the data on the next frame. Target and data are retained.
class AnimationEventCallbackData : public RefCounted {
public:
    static AnimationEventCallbackData* create(RefCounted* target, SelectorObject selector, int eventType,
                                              RefCounted* data);

    AnimationEventCallbackData() = default;
    ~AnimationEventCallbackData() override;

    virtual RefCounted* getCallbackTarget() const { return target_; }
    virtual void setCallbackTarget(RefCounted* target) { assignRetained(target_, target); }
    virtual SelectorObject getCallbackSelector() const { return selector_; }
    virtual void setCallbackSelector(SelectorObject selector) { selector_ = selector; }
    virtual int getEventType() const { return eventType_; }
    virtual void setEventType(int type) { eventType_ = type; }
    virtual RefCounted* getCallbackData() const { return data_; }
    virtual void setCallbackData(RefCounted* data) { assignRetained(data_, data); }
    virtual bool initWithTargetWithSelectorWithEventWithData(RefCounted* target, SelectorObject selector,
                                                            int eventType, RefCounted* data);
    virtual bool init() { return true; }

private:
    RefCounted* target_ = nullptr;
    SelectorObject selector_ = nullptr;
    int eventType_ = 0;
    RefCounted* data_ = nullptr;
};
