/*
 * Keeps a dictionary from animation type to a list of animations, and scans those lists front to
 * back. Adding goes through getAnimationDataFor, which makes a missing list, while the searches go
 * through getAllFor, so a failed lookup leaves the catalogue unchanged. The dictionary is made in
 * init, which has to run before anything is added or looked up.
 */
#include "characters/animation/AnimationDataCollection.h"

#include "characters/animation/AnimationData.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"

AnimationDataCollection* AnimationDataCollection::create() { return makeAutoreleased<AnimationDataCollection>(); }

AnimationDataCollection::~AnimationDataCollection() {
    if (animations_) animations_->release();
}

bool AnimationDataCollection::init() {
    assignRetained(animations_, RefDictionary::create());
    return animations_ != nullptr;
}

// The key is the type's number as decimal text, so kAttackAnimation is filed under "3".
std::string AnimationDataCollection::getKeyFrom(AnimationType type) { return std::to_string(static_cast<int>(type)); }

RefArray* AnimationDataCollection::getAnimationDataFor(AnimationType type) {
    RefArray* list = getAllFor(type);
    if (list == nullptr) {
        list = RefArray::create();
        // Stored before it is returned, so what addObject appends ends up in the catalogued list.
        animations_->set(getKeyFrom(type), list);
    }
    return list;
}

RefArray* AnimationDataCollection::getAllFor(AnimationType type) {
    return animations_->getAs<RefArray>(getKeyFrom(type));
}

void AnimationDataCollection::addObject(AnimationData* animation) {
    if (animation != nullptr) getAnimationDataFor(animation->getAnimationType())->append(animation);
}

AnimationData* AnimationDataCollection::getByAndLifeStatus(AnimationType type, LifeStatus status) {
    RefArray* list = getAllFor(type);
    if (list == nullptr) return nullptr;
    for (RefCounted* entry : *list) {
        auto* animation = dynamic_cast<AnimationData*>(entry);
        // When several entries share a type and status, the one added first wins.
        if (animation != nullptr && animation->getLifeStatus() == status) return animation;
    }
    return nullptr;
}

AnimationData* AnimationDataCollection::getBlinkAnimation() {
    RefArray* list = getAllFor(kIdleAnimation);
    if (list == nullptr) return nullptr;
    for (RefCounted* entry : *list) {
        auto* animation = dynamic_cast<AnimationData*>(entry);
        if (animation != nullptr && animation->getLifeStatus() == kHealthy && animation->getCanPlayAlways())
            return animation;
    }
    return nullptr;
}
