#pragma once
#include <string>

#include "characters/animation/AnimationType.h"
#include "engine/RefCounted.h"

class AnimationData;
class RefArray;
class RefDictionary;

// A character's catalogue of animations: one list per animation type, in the
// order the animations were added.
class AnimationDataCollection : public RefCounted {
public:
    static AnimationDataCollection* create();

    AnimationDataCollection() = default;
    ~AnimationDataCollection() override;

    virtual void addObject(AnimationData* animation);
    // The list of that type, or null when none was ever added.
    virtual RefArray* getAllFor(AnimationType type);
    // The first animation of that type and life status, or null.
    virtual AnimationData* getByAndLifeStatus(AnimationType type, LifeStatus status);
    // The first idle animation of status kHealthy that can always play, or null.
    virtual AnimationData* getBlinkAnimation();
    virtual bool init();
    // The list of that type, made empty when missing.
    virtual RefArray* getAnimationDataFor(AnimationType type);
    virtual std::string getKeyFrom(AnimationType type);

private:
    RefDictionary* animations_ = nullptr;  // "%d" of a type -> RefArray, retained
};
