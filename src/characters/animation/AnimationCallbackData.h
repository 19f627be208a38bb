#pragma once
#include "engine/RefCounted.h"

class AnimationData;

// One entry of a character's animation queue: the animation to play and who
// to call, with what, once it has played. The entry keeps its objects alive
// until it is dropped, so a caller may hand over an autoreleased data object.
class AnimationCallbackData : public RefCounted {
public:
    static AnimationCallbackData* create(AnimationData* animation, RefCounted* target, SelectorObject selector,
                                         RefCounted* data);

    AnimationCallbackData() = default;
    ~AnimationCallbackData() override;

    virtual AnimationData* getAnimationData() const { return animation_; }
    virtual void setAnimationData(AnimationData* animation) { assignRetained(animation_, animation); }
    virtual RefCounted* getCallbackTarget() const { return target_; }
    virtual void setCallbackTarget(RefCounted* target) { assignRetained(target_, target); }
    virtual SelectorObject getCallbackSelector() const { return selector_; }
    virtual void setCallbackSelector(SelectorObject selector) { selector_ = selector; }
    virtual RefCounted* getData() const { return data_; }
    virtual void setData(RefCounted* data) { assignRetained(data_, data); }
    virtual bool init() { return true; }

private:
    AnimationData* animation_ = nullptr;
    RefCounted* target_ = nullptr;
    SelectorObject selector_ = nullptr;
    RefCounted* data_ = nullptr;
};
