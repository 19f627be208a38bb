/*
 * Creates catalogue entries and manages the reference each one holds on its name.
 */
#include "characters/animation/AnimationData.h"

#include "engine/BoxedString.h"

AnimationData* AnimationData::create(BoxedString* name, bool canPlayAlways, AnimationType type, LifeStatus status) {
    AnimationData* data = makeAutoreleased<AnimationData>();
    if (data != nullptr) data->initWithNameWithCanPlayAlwaysWithAnimationTypeWithLifeStats(name, canPlayAlways, type, status);
    return data;
}

AnimationData::~AnimationData() {
    if (name_) name_->release();
}

AnimationData* AnimationData::initWithNameWithCanPlayAlwaysWithAnimationTypeWithLifeStats(BoxedString* name,
                                                                                         bool canPlayAlways,
                                                                                         AnimationType type,
                                                                                         LifeStatus status) {
    // The setter retains the name, which the destructor balances with its release. The track is
    // not a parameter here, so a new entry stays on track 0 until setTrack is called.
    setName(name);
    canPlayAlways_ = canPlayAlways;
    type_ = type;
    status_ = status;
    return this;
}
