/*
 * Runs a playback clock over a small state machine: play checks the file and takes its length,
 * update adds frame time until that length is reached, and pause, resume and stop move between the
 * states. Each change sets state_ immediately, while its event travels through report, so a
 * listener may find the player in a later state than the event names. The lengths sit in one table
 * shared by all players and read only when play starts from the beginning.
 */
#include "engine/VideoPlayer.h"

#include <cstdio>

#include "engine/AndroidLog.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"

namespace {
const char* kTag = "VideoPlayer";

std::map<std::string, float>& durations() {
    static std::map<std::string, float> table;
    return table;
}

// There is no default case, so a compiler can point out a State added without a name; the last
// return covers values outside the enumerators.
const char* stateName(VideoPlayer::State s) {
    switch (s) {
        case VideoPlayer::State::Idle:
            return "idle";
        case VideoPlayer::State::Playing:
            return "playing";
        case VideoPlayer::State::Paused:
            return "paused";
        case VideoPlayer::State::Stopped:
            return "stopped";
        case VideoPlayer::State::Completed:
            return "completed";
    }
    return "";
}
}  // namespace

VideoPlayer* VideoPlayer::create() { return makeAutoreleased<VideoPlayer>(); }

bool VideoPlayer::init() {
    if (!SceneNode::init()) return false;
    setAnchorPoint(PointF(0.5f, 0.5f));
    return true;
}

// Replaces an earlier length for the same name. A video already started keeps the length it copied
// into duration_.
void VideoPlayer::setDurationForFile(const std::string& file, float seconds) { durations()[file] = seconds; }

void VideoPlayer::clearDurations() { durations().clear(); }

void VideoPlayer::report(EventType type) {
    // The task keeps the player until it runs or is dropped unrun.
    RefPtr<VideoPlayer> self(this);
    EngineThread::post([self, type] {
        // Tested when the task runs, not when it was posted.
        if (self->isRunning() && self->listener_) {
            EventCallback call = self->listener_;  // the listener may replace itself
            call(self.get(), type);
        }
    });
}

void VideoPlayer::play() {
    ENGINE_THREAD_ONLY();
    if (state_ == State::Playing) return;
    if (state_ == State::Paused) {
        // Goes on from the current time_; only a fresh start below sets it to zero.
        resume();
        return;
    }
    if (file_.empty() || FileAccess::getInstance()->fullPathForFilename(file_).empty()) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "video file not found: \"%s\"", file_.c_str());
        state_ = State::Stopped;
        report(EventType::STOPPED);
        return;
    }
    auto it = durations().find(file_);
    duration_ = it != durations().end() ? it->second : kDefaultDesktopDuration;
    time_ = 0.0f;
    state_ = State::Playing;
    scheduleUpdate();
    report(EventType::PLAYING);
}

void VideoPlayer::pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    report(EventType::PAUSED);
}

void VideoPlayer::resume() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    report(EventType::PLAYING);
}

void VideoPlayer::stop() {
    if (state_ != State::Playing && state_ != State::Paused) return;
    state_ = State::Stopped;
    time_ = 0.0f;
    report(EventType::STOPPED);
}

void VideoPlayer::onExit() {
    SceneNode::onExit();
    // Sets the state directly because stop() would post an event, which could still arrive if the
    // node were running again by then.
    if (state_ == State::Playing || state_ == State::Paused) {
        state_ = State::Stopped;
        time_ = 0.0f;
    }
}

void VideoPlayer::update(float dt) {
    // Pausing and stopping leave the update scheduled, so this test is what freezes time_.
    if (state_ != State::Playing) return;
    time_ += dt;
    // With a length of 1 s and frames of 0.4 s, time_ goes 0.4, 0.8, 1.2 and is cut back to 1.0.
    if (time_ >= duration_) {
        time_ = duration_;
        state_ = State::Completed;
        report(EventType::COMPLETED);
    }
}

std::string VideoPlayer::describe() const {
    char time[48];
    std::snprintf(time, sizeof time, " time=%.2f", static_cast<double>(time_));
    return "file=\"" + file_ + "\" state=" + stateName(state_) + time;
}
