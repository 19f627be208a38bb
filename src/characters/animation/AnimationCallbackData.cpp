/*
 * Builds queue entries through the retaining setters and gives those references up again when an
 * entry is destroyed.
 */
#include "characters/animation/AnimationCallbackData.h"

#include "characters/animation/AnimationData.h"

AnimationCallbackData* AnimationCallbackData::create(AnimationData* animation, RefCounted* target,
                                                     SelectorObject selector, RefCounted* data) {
    AnimationCallbackData* entry = makeAutoreleased<AnimationCallbackData>();
    if (entry == nullptr) return nullptr;
    entry->setAnimationData(animation);
    entry->setCallbackTarget(target);
    entry->setCallbackSelector(selector);
    entry->setData(data);
    return entry;
}

// The selector is not reference counted, so there is nothing to release for it.
AnimationCallbackData::~AnimationCallbackData() {
    if (animation_) animation_->release();
    if (target_) target_->release();
    if (data_) data_->release();
}
