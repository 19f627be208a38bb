/*
 * Simulates playback against the director's clock. play adds an entry to a map keyed by id, and
 * the other calls find it there. No timer ends a one-shot: its end time is compared with the
 * clock, so finished entries may linger until a changing call erases them, and const queries have
 * to look past them. The call record is separate from the sounds and outlives them.
 */
#include "engine/AudioPlayer.h"

#include <iterator>

#include "engine/ActionStep.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/SceneDirector.h"

namespace {
// The record is bounded for long desktop runs; tests see far fewer calls.
const std::size_t kKeptCalls = 20000;

float clampVolume(float v) {
    if (!(v >= 0.0f)) return 0.0f;  // also NaN
    return v > 1.0f ? 1.0f : v;
}
}  // namespace

AudioPlayer* AudioPlayer::getInstance() {
    static AudioPlayer player;
    return &player;
}

std::int64_t AudioPlayer::now() { return SceneDirector::getInstance()->getTotalTimeMicros(); }

bool AudioPlayer::hasFinished(const Sound& sound) const {
    // A paused sound cannot finish, because its end time is out of date until resumeAll sets a new
    // one.
    return !sound.loop && sound.state == State::PLAYING && now() >= sound.endsAtMicros;
}

void AudioPlayer::dropFinished() {
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        // erase answers the next iterator; the erased one can no longer be advanced.
        it = hasFinished(it->second) ? sounds_.erase(it) : std::next(it);
    }
}

void AudioPlayer::lazyInit() {
    ENGINE_THREAD_ONLY();
    started_ = true;
}

void AudioPlayer::record(const std::string& op, const std::string& path, int id, bool loop, float volume) {
    if (calls_.size() >= kKeptCalls) calls_.erase(calls_.begin(), calls_.begin() + kKeptCalls / 2);
    calls_.push_back({op, path, id, loop, volume});
}

int AudioPlayer::play(const std::string& path, bool loop, float volume) {
    ENGINE_THREAD_ONLY();
    lazyInit();
    dropFinished();
    float v = clampVolume(volume);
    std::string full = path.empty() ? std::string() : FileAccess::getInstance()->fullPathForFilename(path);
    int id = INVALID_ID;
    // A mark works whether it was set with the path as passed or with the full path. A refused
    // call uses up no id but is still recorded, with INVALID_ID.
    if (!full.empty() && unplayable_.count(path) == 0 && unplayable_.count(full) == 0) {
        id = nextId_++;
        std::int64_t length = kUnknownSoundLengthMicros;
        float seconds = 0.0f;
        if (ImageSizeRegistry::getInstance()->soundLength(path, full, seconds)) length = ActionStep::toMicros(seconds);
        // An unknown sound started at 5000000 ends at 7000000. Looping sounds get an end time as
        // well, but hasFinished ignores it.
        sounds_[id] = Sound{path, full, loop, v, State::PLAYING, now() + length, length};
        cache_.insert(full);
    }
    record("play", path, id, loop, v);
    return id;
}

void AudioPlayer::stop(int id) {
    ENGINE_THREAD_ONLY();
    // Dropped before the lookup, so stopping a finished sound is recorded with an empty path, as
    // for an unknown id.
    dropFinished();
    auto it = sounds_.find(id);
    // Recorded before the erase, which would destroy the path being read.
    record("stop", it == sounds_.end() ? std::string() : it->second.path, id, false, 0.0f);
    if (it != sounds_.end()) sounds_.erase(it);
}

void AudioPlayer::stopAll() {
    ENGINE_THREAD_ONLY();
    record("stopAll", "", INVALID_ID, false, 0.0f);
    sounds_.clear();
}

void AudioPlayer::pauseAll() {
    ENGINE_THREAD_ONLY();
    record("pauseAll", "", INVALID_ID, false, 0.0f);
    // Finished sounds have to go before the states change: once PAUSED they would no longer count
    // as finished and would come back to life.
    dropFinished();
    const std::int64_t at = now();
    for (auto& entry : sounds_) {
        Sound& sound = entry.second;
        // Only for playing sounds, since a second pauseAll would otherwise shorten the time left.
        // A sound ending at 7000000 and paused at 6000000 keeps 1000000; resumed at 9000000, it
        // ends at 10000000.
        if (sound.state == State::PLAYING) sound.leftMicros = sound.endsAtMicros - at;
        sound.state = State::PAUSED;
    }
}

void AudioPlayer::resumeAll() {
    ENGINE_THREAD_ONLY();
    record("resumeAll", "", INVALID_ID, false, 0.0f);
    dropFinished();
    const std::int64_t at = now();
    for (auto& entry : sounds_) {
        Sound& sound = entry.second;
        // Sounds that are already playing keep their end time; leftMicros is current only while
        // paused.
        if (sound.state == State::PAUSED) sound.endsAtMicros = at + sound.leftMicros;
        sound.state = State::PLAYING;
    }
}

void AudioPlayer::setVolume(int id, float volume) {
    ENGINE_THREAD_ONLY();
    float v = clampVolume(volume);
    dropFinished();
    auto it = sounds_.find(id);
    record("setVolume", it == sounds_.end() ? std::string() : it->second.path, id, false, v);
    if (it != sounds_.end()) it->second.volume = v;
}

float AudioPlayer::getVolume(int id) const {
    ENGINE_THREAD_ONLY();
    auto it = sounds_.find(id);
    // A const query cannot erase, so it tests for a finished sound itself.
    return it == sounds_.end() || hasFinished(it->second) ? 0.0f : it->second.volume;
}

bool AudioPlayer::isLooping(int id) const {
    ENGINE_THREAD_ONLY();
    auto it = sounds_.find(id);
    return it != sounds_.end() && it->second.loop;  // a looping sound never finishes
}

AudioPlayer::State AudioPlayer::getState(int id) const {
    ENGINE_THREAD_ONLY();
    auto it = sounds_.find(id);
    return it == sounds_.end() || hasFinished(it->second) ? State::NONE : it->second.state;
}

std::size_t AudioPlayer::playingCount() const {
    std::size_t count = 0;
    for (const auto& entry : sounds_) count += hasFinished(entry.second) ? 0 : 1;
    return count;
}

void AudioPlayer::uncacheAll() {
    ENGINE_THREAD_ONLY();
    record("uncacheAll", "", INVALID_ID, false, 0.0f);
    cache_.clear();
}

void AudioPlayer::end() {
    ENGINE_THREAD_ONLY();
    // The call record, the unplayable marks and nextId_ survive the shutdown; only reset clears
    // the first two.
    record("end", "", INVALID_ID, false, 0.0f);
    sounds_.clear();
    cache_.clear();
    started_ = false;
}

std::vector<int> AudioPlayer::soundIds() const {
    std::vector<int> ids;
    for (const auto& entry : sounds_) {
        // The map iterates in key order, which gives the ascending ids.
        if (!hasFinished(entry.second)) ids.push_back(entry.first);
    }
    return ids;
}

std::vector<std::string> AudioPlayer::playedPaths() const {
    std::vector<std::string> paths;
    for (const Call& c : calls_) {
        // Includes plays that were refused, as play records those too.
        if (c.op == "play") paths.push_back(c.path);
    }
    return paths;
}

void AudioPlayer::setUnplayable(const std::string& path, bool unplayable) {
    if (unplayable) {
        unplayable_.insert(path);
    } else {
        unplayable_.erase(path);
    }
}

// nextId_ is left alone, so an id held from before the reset cannot name a later sound.
void AudioPlayer::reset() {
    sounds_.clear();
    unplayable_.clear();
    cache_.clear();
    calls_.clear();
    started_ = false;
}
