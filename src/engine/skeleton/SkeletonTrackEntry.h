#pragma once
#include <cstdint>
#include <string>

#include "engine/RefCounted.h"
#include "engine/skeleton/SkeletonData.h"

// One animation played on one track of a `SkeletonAnimator`: what
// `setAnimation` and `addAnimation` answer and what the listeners receive.
// The track retains it while it is current or queued; listeners may retain it
// to compare it later.
class SkeletonTrackEntry : public RefCounted {
public:
    int getTrackIndex() const { return trackIndex_; }
    const std::string& getAnimationName() const { return animation_->name; }
    float getAnimationDuration() const { return animation_->duration; }
    bool getLoop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Seconds to wait, on the track's clock, before the animation starts.
    float getDelay() const { return delay_; }
    // Multiplies the animator's time scale for this entry; 0 freezes it.
    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    // Seconds on the track's clock since the entry became current (the delay included).
    float getTrackTime() const { return trackTime_; }
    // Where the pose is: the time into the current cycle (a finished one-shot stays at its end).
    float getAnimationTime() const;
    // Cycles played to their end.
    int getCompletedCount() const { return completedCount_; }
    bool hasStarted() const { return started_; }
    // False once the entry left its track (replaced, cleared, or followed by a queued entry).
    bool isActive() const { return active_; }

    SkeletonTrackEntry(SkeletonData* data, const SkeletonData::Animation* animation, int track, bool loop,
                       float delay);
    ~SkeletonTrackEntry() override;

private:
    friend class SkeletonAnimator;

    SkeletonData* data_;  // retained: keeps `animation_` alive
    const SkeletonData::Animation* animation_;
    int trackIndex_;
    bool loop_;
    float delay_;
    float timeScale_ = 1.0f;
    float trackTime_ = 0.0f;
    int completedCount_ = 0;
    bool started_ = false;
    bool active_ = true;
    bool cleared_ = false;  // its callbacks are dropped
    // Once it left its track, only callbacks queued before that (and its end) still come.
    std::uint32_t activeUntilOrder_ = 0xffffffffu;
    // The cycle whose events come next: a whole number, kept as a double, as
    // a short loop played for long counts more cycles than an int holds.
    double cycle_ = 0.0;
    std::size_t nextEvent_ = 0;
    std::uint64_t madeInFrame_ = 0;
    SkeletonTrackEntry* next_ = nullptr;  // retained: the queued entry after this one
};
