#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// The sound engine. Headless: nothing is heard, but every sound has an id, a
// state, a loop flag and a volume, and every call is recorded so tests see
// what a player would hear. The engine starts lazily on the first call that
// needs it and can be shut down and started again. Engine thread only.
//
// A one-shot sound ends by itself after its length in engine time (the
// director's clock; paused time does not count): the length registered with
// ImageSizeRegistry, else kUnknownSoundLengthMicros. From then on it answers
// like a stopped sound. Looping sounds play until they are stopped.
class AudioPlayer {
public:
    static constexpr int INVALID_ID = -1;
    static constexpr std::int64_t kUnknownSoundLengthMicros = 2'000'000;

    enum class State { NONE = -1, PLAYING = 1, PAUSED = 2 };

    static AudioPlayer* getInstance();

    // Starts the engine when it is not running (idempotent).
    void lazyInit();
    bool isStarted() const { return started_; }

    // Plays `path` (looked up through FileAccess) once or looping; volume is
    // clamped to 0..1. Answers the sound's id, or INVALID_ID when the file
    // cannot be found or is marked unplayable. Ids start at 1 and are never
    // reused while the process runs.
    int play(const std::string& path, bool loop = false, float volume = 1.0f);
    void stop(int id);
    void stopAll();
    // Pause and resume act on every sound.
    void pauseAll();
    void resumeAll();
    void setVolume(int id, float volume);  // unknown ids are ignored
    float getVolume(int id) const;         // 0 for unknown or stopped ids
    bool isLooping(int id) const;          // false for INVALID_ID and stopped ids
    State getState(int id) const;          // NONE for unknown or stopped ids
    // Drops every cached sound file; playing sounds go on.
    void uncacheAll();
    // Stops every sound and shuts the engine down; the next play starts it again.
    void end();

    std::size_t playingCount() const;  // sounds not yet stopped or finished
    std::vector<int> soundIds() const;  // ascending

    // Test hooks.
    struct Call {
        std::string op;    // "play", "stop", "stopAll", "pauseAll", "resumeAll", "setVolume", "uncacheAll", "end"
        std::string path;  // as passed to play, or the sound's path
        int id;            // the id answered or acted on, INVALID_ID when none
        bool loop;
        float volume;
    };
    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    std::vector<std::string> playedPaths() const;  // the paths of "play" calls, in order
    void setUnplayable(const std::string& path, bool unplayable = true);
    std::size_t cachedFileCount() const { return cache_.size(); }
    // Back to a stopped engine with no sounds, no marks and no record.
    void reset();

private:
    struct Sound {
        std::string path;
        std::string fullPath;
        bool loop;
        float volume;
        State state;
        // One-shots: when it ends while playing, and what is left while paused.
        std::int64_t endsAtMicros;
        std::int64_t leftMicros;
    };
    static std::int64_t now();
    bool hasFinished(const Sound& sound) const;
    void dropFinished();
    std::map<int, Sound> sounds_;
    std::set<std::string> unplayable_;
    std::set<std::string> cache_;
    std::vector<Call> calls_;
    int nextId_ = 1;
    bool started_ = false;

    void record(const std::string& op, const std::string& path, int id, bool loop, float volume);
};
