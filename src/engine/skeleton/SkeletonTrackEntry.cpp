/*
 * Keeps the skeleton data and the next queued entry alive, and derives the pose time from the
 * track's clock.
 */
#include "engine/skeleton/SkeletonTrackEntry.h"

#include <cmath>

SkeletonTrackEntry::SkeletonTrackEntry(SkeletonData* data, const SkeletonData::Animation* animation, int track,
                                       bool loop, float delay)
    : data_(data), animation_(animation), trackIndex_(track), loop_(loop), delay_(delay) {
    data_->retain();
}

SkeletonTrackEntry::~SkeletonTrackEntry() {
    if (next_ != nullptr) next_->release();
    data_->release();
}

float SkeletonTrackEntry::getAnimationTime() const {
    float played = trackTime_ - delay_;
    if (played <= 0.0f) return 0.0f;
    float duration = animation_->duration;
    // Returning here keeps a zero duration out of fmod.
    if (duration <= 0.0f) return 0.0f;
    if (!loop_) return played < duration ? played : duration;
    // Delay 1, track time 6 and duration 2 give fmod(5, 2) = 1; without looping the result is 2.
    return std::fmod(played, duration);
}
