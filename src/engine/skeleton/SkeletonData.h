#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/RefCounted.h"
#include "engine/skeleton/SkeletonEvent.h"

// A skeleton description as loaded from its two files: the JSON of its
// bounds, slots, skins and animations, and the atlas naming its texture
// pages. Positions and sizes are multiplied by the load scale. Immutable
// once loaded; animators and track entries retain it.
//
// JSON (SkeletonAnimator.h shows a whole file):
//   "bounds":     {"x", "y", "width", "height"}   the figure's box around its origin
//   "slots":      [{"name", "attachment"}]         in drawing order; the setup attachments
//   "skins":      {skin: {slot: [attachment, ...]}} "default" holds what every skin shares
//   "animations": {name: {"duration", "events": [{"time", "name", "int", "float", "string"}]}}
// Atlas: one "page <image>" line per texture page; blank lines and "#" lines are skipped.
class SkeletonData : public RefCounted {
public:
    struct Slot {
        std::string name;
        std::string setupAttachment;
    };
    struct Animation {
        std::string name;
        float duration = 0.0f;
        std::vector<SkeletonEvent> events;  // by time
    };
    using Skin = std::map<std::string, std::vector<std::string>>;  // slot -> attachments

    // Null (and `error` says why) when a file is missing or malformed.
    static SkeletonData* load(const std::string& jsonFile, const std::string& atlasFile, float scale,
                              std::string& error);
    // From texts, for the loader and tests.
    static SkeletonData* parse(const std::string& jsonText, const std::string& atlasText, float scale,
                               std::string& error);

    const RectF& getBounds() const { return bounds_; }
    const std::vector<Slot>& getSlots() const { return slots_; }
    const Slot* findSlot(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;
    const std::map<std::string, Animation>& getAnimations() const { return animations_; }
    const Skin* findSkin(const std::string& name) const;
    // Whether the skin (or the default skin) offers that attachment for the slot.
    bool hasAttachment(const std::string& skin, const std::string& slot, const std::string& attachment) const;
    const std::vector<std::string>& getAtlasPages() const { return atlasPages_; }
    float getScale() const { return scale_; }

private:
    bool readJson(const std::string& text, std::string& error);
    bool readAtlas(const std::string& text, std::string& error);

    RectF bounds_;
    float scale_ = 1.0f;
    std::vector<Slot> slots_;
    std::map<std::string, Skin> skins_;
    std::map<std::string, Animation> animations_;
    std::vector<std::string> atlasPages_;
};
