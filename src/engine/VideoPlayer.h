#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/SceneNode.h"

// The platform's video view, placed like a node (size, anchor, position).
// Its listener hears PLAYING, PAUSED, STOPPED and COMPLETED in the frame
// after the change (through the engine-thread hand-off), and only while the
// player stands in a running scene: leaving the scene stops the video
// without a report. A file that cannot be found reports STOPPED.
//
// On this machine no picture is decoded: a video plays for the length
// registered for its file (`setDurationForFile`, 1 s otherwise), counted in
// the frames in which the node runs and the director is not paused.
class VideoPlayer : public SceneNode {
public:
    enum class EventType { PLAYING, PAUSED, STOPPED, COMPLETED };
    enum class State { Idle, Playing, Paused, Stopped, Completed };
    using EventCallback = std::function<void(VideoPlayer*, EventType)>;

    static constexpr float kDefaultDesktopDuration = 1.0f;

    static VideoPlayer* create();
    bool init() override;

    void setFileName(const std::string& file) { file_ = file; }
    const std::string& getFileName() const { return file_; }
    void setKeepAspectRatioEnabled(bool keep) { keepAspectRatio_ = keep; }
    bool isKeepAspectRatioEnabled() const { return keepAspectRatio_; }
    void setFullScreenEnabled(bool fullScreen) { fullScreen_ = fullScreen; }
    bool isFullScreenEnabled() const { return fullScreen_; }

    void play();    // from the start, or on from a pause
    void pause();
    void resume();
    void stop();
    bool isPlaying() const { return state_ == State::Playing; }
    State getState() const { return state_; }
    float getCurrentTime() const { return time_; }

    // Replaces the listener; an empty function removes it (events on their way are then dropped).
    void setEventListener(EventCallback listener) { listener_ = std::move(listener); }

    // Desktop lengths of video files, by file name as given to `setFileName`.
    static void setDurationForFile(const std::string& file, float seconds);
    static void clearDurations();

    void onExit() override;
    void update(float dt) override;
    std::string describe() const override;

    VideoPlayer() = default;

private:
    void report(EventType type);

    std::string file_;
    bool keepAspectRatio_ = false;
    bool fullScreen_ = false;
    State state_ = State::Idle;
    float time_ = 0.0f;
    float duration_ = kDefaultDesktopDuration;
    EventCallback listener_;
};
