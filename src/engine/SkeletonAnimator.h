#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/SceneNode.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/SkeletonTrackEntry.h"

// A skeletal figure that plays named animations on numbered tracks at once.
//
// Loading: `create(json, atlas, scale)` reads both files through FileAccess
// (null and one log line when either is missing or malformed). The node's
// content size is the skeleton's bounds times the scale and its anchor sits
// on the skeleton's origin, so `getBoundingBox` is the figure's box in the
// parent (positive under a mirroring negative scale).
//
// Tracks: `setAnimation` replaces what a track plays (null when the skeleton
// has no such animation); `addAnimation` queues an animation after the
// track's last entry: it takes over when that entry ends a cycle. A track's
// clock advances with the frames in which the node runs and the director is
// not paused, times the animator's and the entry's time scale; an entry made
// during a frame first advances in the next one.
//
// Listeners (each replaceable; an empty function removes it), all called
// from the node's frame update, in time order across tracks:
//   start     an entry begins to play (after its delay)
//   event     a timed event of the animation is reached (every cycle)
//   complete  an entry reaches the end of its animation, and of every loop cycle
//   end       an entry leaves its track because another took its place
//             (reported in the next frame for `setAnimation`)
// Clearing a track or all tracks calls nothing: no callback of a cleared
// entry comes afterwards.
//
// Pose: slot attachments start as the slots' setup attachments; a skin or
// the "default" skin must offer an attachment before a slot can show it.
//
// A whole description file (sizes in skeleton units, times in seconds):
//   {"bounds": {"x": -60, "y": 0, "width": 120, "height": 160},
//    "slots": [{"name": "body", "attachment": "body"}, {"name": "expressions", "attachment": "angry"}],
//    "skins": {"default": {"expressions": ["angry", "happy"]}, "blue": {"body": ["body_blue"]}},
//    "animations": {"idle_breathing": {"duration": 1.0},
//                   "attack": {"duration": 1.2, "events": [{"time": 0.6, "name": "hit", "int": 26}]}}}
// and its atlas: "page doze.png".
class SkeletonAnimator : public SceneNode {
public:
    using EntryListener = std::function<void(SkeletonTrackEntry*)>;
    using EventListener = std::function<void(SkeletonTrackEntry*, const SkeletonEvent&)>;

    static constexpr int kMaxTracks = 64;

    static SkeletonAnimator* create(const std::string& jsonFile, const std::string& atlasFile, float scale = 1.0f);
    bool init(const std::string& jsonFile, const std::string& atlasFile, float scale);
    bool initWithData(SkeletonData* data);

    SkeletonData* getSkeletonData() const { return data_; }
    const std::string& getJsonFile() const { return jsonFile_; }

    // ---- animations and tracks
    bool hasAnimation(const std::string& name) const;
    float getAnimationDuration(const std::string& name) const;  // -1 when there is none
    SkeletonTrackEntry* setAnimation(int track, const std::string& name, bool loop);
    SkeletonTrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    SkeletonTrackEntry* getCurrent(int track) const;  // null when the track is empty
    void clearTrack(int track);
    void clearTracks();
    // Tracks up to the highest one in use (empty ones included).
    int getTrackCount() const { return static_cast<int>(tracks_.size()); }

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // ---- listeners
    void setStartListener(EntryListener listener);
    void setCompleteListener(EntryListener listener);
    void setEndListener(EntryListener listener);
    void setEventListener(EventListener listener);

    // ---- pose
    // Re-poses the figure from its tracks at once (the frame does it too).
    void updateWorldTransform();
    void setToSetupPose();       // bones and slots
    void setBonesToSetupPose();  // slot attachments stay
    void setSlotsToSetupPose();
    // Whether the bones hold the setup pose (no track has posed them since).
    bool areBonesInSetupPose() const { return bonesInSetupPose_; }
    bool setSkin(const std::string& skinName);  // false (and a log line) when there is no such skin
    const std::string& getSkinName() const { return skin_; }
    // An empty attachment name empties the slot. False (and a log line) for
    // an unknown slot or an attachment no skin offers for it.
    bool setSlotAttachment(const std::string& slotName, const std::string& attachmentName);
    // "" for an empty or unknown slot.
    std::string getSlotAttachment(const std::string& slotName) const;

    void onEnter() override;
    void update(float dt) override;
    std::string describe() const override;

    SkeletonAnimator() = default;
    ~SkeletonAnimator() override;

private:
    enum class CallbackKind { Start, Event, Complete, End };
    struct DueCallback {
        float at;  // seconds into the frame
        int track;
        std::uint32_t order;
        CallbackKind kind;
        SkeletonTrackEntry* entry;  // retained until called
        const SkeletonEvent* event;
    };

    bool validTrack(int track, const char* what) const;
    SkeletonTrackEntry* makeEntry(int track, const std::string& name, bool loop, float delay);
    void advanceTrack(int track, float dt, std::uint64_t frame);
    void due(float at, int track, CallbackKind kind, SkeletonTrackEntry* entry, const SkeletonEvent* event = nullptr);
    void fireDue();
    void dropOwedEnds(int track);  // every track when negative
    static void deactivateChain(SkeletonTrackEntry* entry);

    SkeletonData* data_ = nullptr;  // retained
    std::string jsonFile_;
    std::vector<SkeletonTrackEntry*> tracks_;      // current entries, retained
    std::vector<SkeletonTrackEntry*> owedEnds_;    // replaced entries whose end is reported next frame
    std::vector<DueCallback> due_;                 // this frame's callbacks (kept for its capacity)
    std::uint32_t dueOrder_ = 0;
    float timeScale_ = 1.0f;
    std::string skin_;
    std::vector<std::string> attachments_;  // by slot
    bool bonesInSetupPose_ = true;

    std::shared_ptr<EntryListener> startListener_;
    std::shared_ptr<EntryListener> completeListener_;
    std::shared_ptr<EntryListener> endListener_;
    std::shared_ptr<EventListener> eventListener_;
};
