/*
 * Plays skeleton animations on numbered tracks, each with a current entry and a chain of queued
 * ones, and reports start, event, complete and end to listeners. Each update first collects the
 * ends owed from replaced entries, then advances every track, which only queues callbacks in due_,
 * and last fires them sorted by their moment within the frame. Listeners therefore run when no
 * track is half advanced and may change tracks freely. Entries are reference counted: tracks_,
 * next_, owedEnds_ and due_ each hold a reference, and some steps move one from holder to holder
 * without a retain.
 */
#include "engine/SkeletonAnimator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "engine/AndroidLog.h"
#include "engine/EngineThread.h"
#include "engine/SceneDirector.h"

namespace {
const char* kTag = "SkeletonAnimator";

std::uint64_t currentFrame() { return SceneDirector::getInstance()->getTotalFrames(); }

// Cycles one frame may run through, so a tiny duration cannot stall the frame.
constexpr int kMaxCyclesPerFrame = 1000;
}  // namespace

SkeletonAnimator* SkeletonAnimator::create(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    return makeAutoreleasedWith<SkeletonAnimator>(
        [&](SkeletonAnimator* s) { return s->init(jsonFile, atlasFile, scale); });
}

bool SkeletonAnimator::init(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    std::string error;
    SkeletonData* data = SkeletonData::load(jsonFile, atlasFile, scale, error);
    if (data == nullptr) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "cannot load the skeleton: %s", error.c_str());
        return false;
    }
    jsonFile_ = jsonFile;
    return initWithData(data);
}

// Retains the new data before releasing the old, so the same data may be given again.
bool SkeletonAnimator::initWithData(SkeletonData* data) {
    if (data == nullptr || !SceneNode::init()) return false;
    data->retain();
    if (data_ != nullptr) data_->release();
    data_ = data;
    const RectF& b = data_->getBounds();
    setContentSize(b.size);
    // Puts the anchor on the skeleton's own origin: bounds starting at x = -50 with width 200 give
    // 50 / 200 = 0.25. A bound without width or height gives 0 and avoids the division.
    setAnchorPoint(PointF(b.size.width > 0.0f ? -b.origin.x / b.size.width : 0.0f,
                          b.size.height > 0.0f ? -b.origin.y / b.size.height : 0.0f));
    // Needs data_ in place, as it fills one attachment per slot.
    setSlotsToSetupPose();
    due_.reserve(16);
    scheduleUpdate();
    return true;
}

// Releases what each holder still has; owed ends and queued callbacks are dropped without being
// fired.
SkeletonAnimator::~SkeletonAnimator() {
    for (SkeletonTrackEntry* e : tracks_) {
        if (e != nullptr) e->release();
    }
    for (SkeletonTrackEntry* e : owedEnds_) e->release();
    for (DueCallback& d : due_) d.entry->release();
    if (data_ != nullptr) data_->release();
}

void SkeletonAnimator::onEnter() {
    SceneNode::onEnter();
    // A removal with cleanup drops the update; entering again brings it back.
    scheduleUpdate();
}

// ---------------------------------------------------------------- tracks

bool SkeletonAnimator::hasAnimation(const std::string& name) const {
    return data_ != nullptr && data_->findAnimation(name) != nullptr;
}

// -1 means the animation is unknown, as a known one may have a duration of 0.
float SkeletonAnimator::getAnimationDuration(const std::string& name) const {
    const SkeletonData::Animation* a = data_ ? data_->findAnimation(name) : nullptr;
    return a ? a->duration : -1.0f;
}

bool SkeletonAnimator::validTrack(int track, const char* what) const {
    if (track >= 0 && track < kMaxTracks) return true;
    AndroidLog::print(AndroidLog::ERROR, kTag, "%s: no track %d", what, track);
    return false;
}

// Returns an entry carrying the reference of `new`, which the caller must store or release. A
// negative or NaN delay becomes 0. The frame stamp keeps advanceTrack from moving the entry in the
// frame it was made.
SkeletonTrackEntry* SkeletonAnimator::makeEntry(int track, const std::string& name, bool loop, float delay) {
    const SkeletonData::Animation* animation = data_ ? data_->findAnimation(name) : nullptr;
    if (animation == nullptr) {
        AndroidLog::print(AndroidLog::WARN, kTag, "%s has no animation \"%s\"", jsonFile_.c_str(), name.c_str());
        return nullptr;
    }
    auto* entry = new (std::nothrow) SkeletonTrackEntry(data_, animation, track, loop, delay > 0.0f ? delay : 0.0f);
    if (entry != nullptr) entry->madeInFrame_ = currentFrame();
    return entry;
}

SkeletonTrackEntry* SkeletonAnimator::setAnimation(int track, const std::string& name, bool loop) {
    ENGINE_THREAD_ONLY();
    if (!validTrack(track, "setAnimation")) return nullptr;
    // Made before the track is touched, so an unknown name leaves the present animation playing.
    SkeletonTrackEntry* entry = makeEntry(track, name, loop, 0.0f);
    if (entry == nullptr) return nullptr;
    // Tracks grow on demand: using track 3 first makes four slots, the others null.
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<std::size_t>(track) + 1, nullptr);
    if (SkeletonTrackEntry* old = tracks_[static_cast<std::size_t>(track)]) {
        // Its queue goes with it; its end is owed.
        if (old->next_ != nullptr) {
            deactivateChain(old->next_);
            old->next_->release();
            old->next_ = nullptr;
        }
        old->active_ = false;
        // No order is below 0, so fireDue drops the callbacks this entry still has queued, except
        // an End. Its own End goes out with the next update.
        old->activeUntilOrder_ = 0;
        owedEnds_.push_back(old);  // takes the track's reference
    }
    tracks_[static_cast<std::size_t>(track)] = entry;  // the reference of `new`
    return entry;
}

// Appends to the end of the track's chain, or makes the entry current when the track is empty. The
// delay runs in the entry's own track time, before its animation begins.
SkeletonTrackEntry* SkeletonAnimator::addAnimation(int track, const std::string& name, bool loop, float delay) {
    ENGINE_THREAD_ONLY();
    if (!validTrack(track, "addAnimation")) return nullptr;
    SkeletonTrackEntry* current = getCurrent(track);
    if (current == nullptr) {
        SkeletonTrackEntry* entry = setAnimation(track, name, loop);
        if (entry != nullptr) entry->delay_ = delay > 0.0f ? delay : 0.0f;
        return entry;
    }
    SkeletonTrackEntry* entry = makeEntry(track, name, loop, delay);
    if (entry == nullptr) return nullptr;
    SkeletonTrackEntry* last = current;
    while (last->next_ != nullptr) last = last->next_;
    // The chain takes over the reference of `new`.
    last->next_ = entry;
    return entry;
}

SkeletonTrackEntry* SkeletonAnimator::getCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<std::size_t>(track)];
}

// Marks an entry and all queued behind it as cleared, which makes fireDue skip every callback of
// theirs, the End included. It releases nothing; that is left to the caller.
void SkeletonAnimator::deactivateChain(SkeletonTrackEntry* entry) {
    for (; entry != nullptr; entry = entry->next_) {
        entry->active_ = false;
        entry->activeUntilOrder_ = 0;
        entry->cleared_ = true;
    }
}

// Gives up ends not yet reported, for one track or, with a negative number, for all. The kept
// entries are moved to the front in their old order, and the leftover tail is cut off.
void SkeletonAnimator::dropOwedEnds(int track) {
    auto keep = owedEnds_.begin();
    for (SkeletonTrackEntry* e : owedEnds_) {
        if (track < 0 || e->trackIndex_ == track) {
            e->cleared_ = true;
            e->release();
        } else {
            *keep++ = e;
        }
    }
    owedEnds_.erase(keep, owedEnds_.end());
}

// Unlike setAnimation, which owes the old entry an End, clearing is silent, and it also cancels an
// End owed from an earlier replacement on this track. Callbacks already in due_ hold their own
// references, so a listener may clear the track of the entry it was given.
void SkeletonAnimator::clearTrack(int track) {
    ENGINE_THREAD_ONLY();
    SkeletonTrackEntry* entry = getCurrent(track);
    dropOwedEnds(track);
    if (entry == nullptr) return;
    deactivateChain(entry);
    tracks_[static_cast<std::size_t>(track)] = nullptr;
    entry->release();
}

void SkeletonAnimator::clearTracks() {
    ENGINE_THREAD_ONLY();
    dropOwedEnds(-1);
    for (SkeletonTrackEntry*& entry : tracks_) {
        if (entry == nullptr) continue;
        deactivateChain(entry);
        entry->release();
        entry = nullptr;
    }
}

// ---------------------------------------------------------------- listeners

void SkeletonAnimator::setStartListener(EntryListener listener) {
    // Held by shared pointer so that fireDue can keep the listener alive while it runs, even if it
    // replaces itself. An empty function is stored as null, which fireDue tests for.
    startListener_ = listener ? std::make_shared<EntryListener>(std::move(listener)) : nullptr;
}
void SkeletonAnimator::setCompleteListener(EntryListener listener) {
    completeListener_ = listener ? std::make_shared<EntryListener>(std::move(listener)) : nullptr;
}
void SkeletonAnimator::setEndListener(EntryListener listener) {
    endListener_ = listener ? std::make_shared<EntryListener>(std::move(listener)) : nullptr;
}
void SkeletonAnimator::setEventListener(EventListener listener) {
    eventListener_ = listener ? std::make_shared<EventListener>(std::move(listener)) : nullptr;
}

// ---------------------------------------------------------------- the frame

void SkeletonAnimator::due(float at, int track, CallbackKind kind, SkeletonTrackEntry* entry,
                           const SkeletonEvent* event) {
    // Each queued callback has its own reference, released at the end of fireDue, so the entry
    // outlives its place on the track.
    entry->retain();
    due_.push_back(DueCallback{at, track, dueOrder_++, kind, entry, event});
}

// The order of steps matters: owed ends are queued first and get the lowest order numbers, and
// listeners run only after all tracks have moved.
void SkeletonAnimator::update(float dt) {
    // Written as a negation so that NaN also becomes 0.
    if (!(dt >= 0.0f)) dt = 0.0f;
    retain();  // a callback may remove this node from its parent
    std::uint64_t frame = currentFrame();
    dueOrder_ = 0;
    for (SkeletonTrackEntry* e : owedEnds_) {
        due_.push_back(DueCallback{0.0f, e->trackIndex_, dueOrder_++, CallbackKind::End, e, nullptr});
    }
    owedEnds_.clear();  // the references moved to `due_`
    for (std::size_t t = 0; t < tracks_.size(); ++t) advanceTrack(static_cast<int>(t), dt, frame);
    updateWorldTransform();
    fireDue();
    release();
}

// Moves one track through the frame. The outer loop takes one entry after another, as short queued
// ones may follow each other within a single frame; the inner loop takes one animation cycle after
// another. Times handed to due are real seconds from the frame's start, so tracks with different
// speeds sort on one clock.
void SkeletonAnimator::advanceTrack(int track, float dt, std::uint64_t frame) {
    float offset = 0.0f;  // real seconds into the frame already played
    float remaining = dt;
    int cycles = 0;
    for (;;) {
        SkeletonTrackEntry* e = tracks_[static_cast<std::size_t>(track)];
        // An entry set in this frame waits for the next one, so it does not lose its first moments
        // to time that passed before it was set.
        if (e == nullptr || e->madeInFrame_ == frame) return;
        float rate = timeScale_ * e->timeScale_;
        // A zero, negative or NaN rate pauses the track, and the divisions by `rate` below rely on
        // this check.
        if (!(rate > 0.0f)) return;
        const float t0 = e->trackTime_;
        const float t1 = t0 + remaining * rate;
        // Turns track time into real seconds within the frame: with t0 = 0.8, rate 2 and offset 0,
        // track time 1.0 is reached at 0.1. Moments before t0 count as t0.
        auto at = [&](float trackTime) { return offset + std::max(trackTime - t0, 0.0f) / rate; };

        if (!e->started_) {
            // Still in the delay, so only the time is stored. With delay 0.5, t0 = 0.4, rate 1 and
            // dt = 0.2 the delay is passed, and Start falls at 0.1.
            if (t1 < e->delay_) {
                e->trackTime_ = t1;
                return;
            }
            e->started_ = true;
            due(at(e->delay_), track, CallbackKind::Start, e);
        }

        const float d = e->animation_->duration;
        const std::vector<SkeletonEvent>& events = e->animation_->events;
        const float played = t1 - e->delay_;  // animation time reached this frame
        float completedAt = -1.0f;            // track time of a cycle end that hands over
        for (;;) {
            const float cycleStart = static_cast<float>(e->cycle_ * d);
            // nextEvent_ makes each event fire once per cycle. The list has to be in time order,
            // because an event not yet reached holds back those behind it.
            while (e->nextEvent_ < events.size() && cycleStart + events[e->nextEvent_].time <= played) {
                const SkeletonEvent& ev = events[e->nextEvent_++];
                due(at(e->delay_ + cycleStart + ev.time), track, CallbackKind::Event, e, &ev);
            }
            // For an entry queued long after the end, the handover is at t0, not in the past: a
            // one-shot of 1 s now at track time 2.0 hands over at 2.0, and the next entry gets the
            // whole frame.
            if (!e->loop_ && e->completedCount_ > 0) {
                // A finished one-shot holds its last pose until something is queued after it.
                if (e->next_ != nullptr) completedAt = std::max(t0, e->delay_ + d);
                break;
            }
            // A cycle ends only after its last event has been queued and its full duration has
            // been played.
            if (e->nextEvent_ < events.size() || cycleStart + d > played) break;
            // The cycle ends within this frame.
            const float endTrackTime = e->delay_ + cycleStart + d;
            ++e->completedCount_;
            due(at(endTrackTime), track, CallbackKind::Complete, e);
            // Applies to loops too: a looping animation gives way at its next cycle end once
            // something is queued.
            if (e->next_ != nullptr) {
                completedAt = endTrackTime;
                break;
            }
            if (!e->loop_) break;
            ++e->cycle_;
            e->nextEvent_ = 0;
            // A loop of zero length runs one cycle per frame, since its time would never get past
            // `played`. At the cap the remaining cycles are skipped without callbacks: a 2 s frame
            // over cycles of 1/1024 s reports 1000 and then sets cycle_ to 2048.
            if (d <= 0.0f || ++cycles >= kMaxCyclesPerFrame) {
                if (d > 0.0f) e->cycle_ = std::floor(static_cast<double>(played) / d);
                break;
            }
        }

        // Nothing takes over, so the entry stays current and has used the whole frame.
        if (completedAt < 0.0f) {
            e->trackTime_ = t1;
            return;
        }
        // The queued entry takes over at the cycle end, with the rest of the frame.
        SkeletonTrackEntry* next = e->next_;
        // Unlinked first, as the reference next_ held passes to the track's slot below.
        e->next_ = nullptr;
        e->trackTime_ = completedAt;
        e->active_ = false;
        // Callbacks queued so far stay valid: after orders 0, 1 and 2 the limit is 3. The End
        // queued next gets order 3 and passes because fireDue exempts that kind from the limit.
        e->activeUntilOrder_ = dueOrder_;
        float used = std::max(completedAt - t0, 0.0f) / rate;
        due(offset + used, track, CallbackKind::End, e);
        // Gives up the track's reference; the End just queued keeps the entry alive until fireDue
        // is done.
        e->release();
        // Clears the stamp, because an entry queued in this very frame would be stopped by the
        // check at the top and lose the rest of the frame.
        next->madeInFrame_ = 0;
        tracks_[static_cast<std::size_t>(track)] = next;  // the chain's reference
        // With t0 = 0.8, a cycle end at 1.0, rate 1 and dt = 0.5, `used` is 0.2: the next entry
        // starts at offset 0.2 with 0.3 left.
        offset += used;
        remaining = std::max(remaining - used, 0.0f);
    }
}

void SkeletonAnimator::fireDue() {
    if (due_.empty()) return;
    // Order numbers are unique within an update, so ties in time and track keep the order of
    // queueing although std::sort is not stable.
    std::sort(due_.begin(), due_.end(), [](const DueCallback& a, const DueCallback& b) {
        if (a.at != b.at) return a.at < b.at;
        if (a.track != b.track) return a.track < b.track;
        return a.order < b.order;
    });
    // Callbacks may set or clear tracks; what they add waits for the next frame.
    for (std::size_t i = 0; i < due_.size(); ++i) {
        // The reference stays good across a listener's track changes, since those go to owedEnds_
        // and not to due_.
        const DueCallback& d = due_[i];
        SkeletonTrackEntry* entry = d.entry;
        // Looked up just before each call, so a listener that clears or replaces a track also
        // stops the callbacks still waiting for its entries. A cleared entry loses all of them; a
        // replaced one can still get an End queued earlier.
        if (entry->cleared_) continue;
        if (d.kind != CallbackKind::End && d.order >= entry->activeUntilOrder_) continue;
        switch (d.kind) {
            case CallbackKind::Start:
                // The local copy keeps the function alive if the listener sets another one during
                // the call.
                if (auto l = startListener_) (*l)(entry);
                break;
            case CallbackKind::Complete:
                if (auto l = completeListener_) (*l)(entry);
                break;
            case CallbackKind::End:
                if (auto l = endListener_) (*l)(entry);
                break;
            case CallbackKind::Event:
                if (auto l = eventListener_) (*l)(entry, *d.event);
                break;
        }
    }
    // Released only after the loop, so an entry seen by one listener is still there for the later
    // ones.
    for (DueCallback& d : due_) d.entry->release();
    due_.clear();
}

// ---------------------------------------------------------------- pose

void SkeletonAnimator::updateWorldTransform() {
    for (SkeletonTrackEntry* e : tracks_) {
        if (e != nullptr && e->started_) {
            bonesInSetupPose_ = false;
            return;
        }
    }
}

void SkeletonAnimator::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void SkeletonAnimator::setBonesToSetupPose() { bonesInSetupPose_ = true; }

// Rebuilds attachments_ in the order of the data's slots. The slot lookups below use one index for
// both lists, so their lengths have to agree.
void SkeletonAnimator::setSlotsToSetupPose() {
    attachments_.clear();
    if (data_ == nullptr) return;
    for (const SkeletonData::Slot& slot : data_->getSlots()) attachments_.push_back(slot.setupAttachment);
}

// Changes only the name used for later attachment checks; what the slots show now stays. An
// unknown skin keeps the old one.
bool SkeletonAnimator::setSkin(const std::string& skinName) {
    if (data_ == nullptr || data_->findSkin(skinName) == nullptr) {
        AndroidLog::print(AndroidLog::WARN, kTag, "%s has no skin \"%s\"", jsonFile_.c_str(), skinName.c_str());
        return false;
    }
    skin_ = skinName;
    return true;
}

// An empty attachment name empties the slot without a check; another name must exist for the slot
// under the current skin. A refused name leaves the slot as it was.
bool SkeletonAnimator::setSlotAttachment(const std::string& slotName, const std::string& attachmentName) {
    if (data_ == nullptr) return false;
    const auto& slots = data_->getSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name != slotName) continue;
        if (!attachmentName.empty() && !data_->hasAttachment(skin_, slotName, attachmentName)) {
            AndroidLog::print(AndroidLog::WARN, kTag, "%s: slot \"%s\" has no attachment \"%s\"", jsonFile_.c_str(),
                              slotName.c_str(), attachmentName.c_str());
            return false;
        }
        attachments_[i] = attachmentName;
        return true;
    }
    AndroidLog::print(AndroidLog::WARN, kTag, "%s has no slot \"%s\"", jsonFile_.c_str(), slotName.c_str());
    return false;
}

// An empty result can mean an unknown slot or a slot that shows nothing.
std::string SkeletonAnimator::getSlotAttachment(const std::string& slotName) const {
    if (data_ == nullptr) return "";
    const auto& slots = data_->getSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == slotName) return attachments_[i];
    }
    return "";
}

std::string SkeletonAnimator::describe() const {
    std::string out = "skeleton=\"" + jsonFile_ + "\"";
    if (!skin_.empty()) out += " skin=\"" + skin_ + "\"";
    std::string tracks;
    for (const SkeletonTrackEntry* e : tracks_) {
        if (e == nullptr) continue;
        char time[32];
        std::snprintf(time, sizeof time, "@%.2f", static_cast<double>(e->getAnimationTime()));
        if (!tracks.empty()) tracks += ' ';
        tracks += std::to_string(e->getTrackIndex()) + ":" + e->getAnimationName() + (e->getLoop() ? "(loop)" : "") +
                  time;
    }
    out += " tracks=[" + tracks + "]";
    return out;
}
