/*
 * A plain record describing one animation, which AnimationDataCollection files by type and then
 * searches by life status and by the can-play-always flag.
 */
#pragma once
#include "characters/animation/AnimationType.h"
#include "engine/BoxedString.h"
#include "engine/RefCounted.h"


// One catalogued animation of a character's skeleton.
class AnimationData : public RefCounted {
public:
    static AnimationData* create(BoxedString* name, bool canPlayAlways, AnimationType type, LifeStatus status);

    AnimationData() = default;
    ~AnimationData() override;

    virtual BoxedString* getName() const { return name_; }
    // Takes a reference on the new name and drops the one on the old.
    virtual void setName(BoxedString* name) { assignRetained(name_, name); }
    // Idle animations that keep running while the others are stopped.
    virtual bool getCanPlayAlways() const { return canPlayAlways_; }
    virtual void setCanPlayAlways(bool always) { canPlayAlways_ = always; }
    virtual AnimationType getAnimationType() const { return type_; }
    // The collection reads the type once, in addObject, so changing it afterwards leaves the entry
    // in the list of its former type.
    virtual void setAnimationType(AnimationType type) { type_ = type; }
    virtual LifeStatus getLifeStatus() const { return status_; }
    // Searches compare the status when they run, so a change here affects the next lookup.
    virtual void setLifeStatus(LifeStatus status) { status_ = status; }
    virtual int getTrack() const { return track_; }
    virtual void setTrack(int track) { track_ = track; }
    virtual AnimationData* initWithNameWithCanPlayAlwaysWithAnimationTypeWithLifeStats(BoxedString* name,
                                                                                      bool canPlayAlways,
                                                                                      AnimationType type,
                                                                                      LifeStatus status);
    virtual bool init() { return true; }

private:
    BoxedString* name_ = nullptr;  // retained
    bool canPlayAlways_ = false;
    AnimationType type_ = kIdleAnimation;
    // Together the defaults describe a healthy idle animation that may be stopped.
    LifeStatus status_ = kHealthy;
    int track_ = 0;
};
