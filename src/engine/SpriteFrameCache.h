#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/SpriteFrame.h"

// Frames by name, filled from sprite sheets. A sheet is read from its plist
// when FileAccess finds one, else from the sheets tests register with
// ImageSizeRegistry. The cache retains its frames. Engine thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds the sheet's frames that the cache lacks (a frame removed earlier
    // comes back); every request is recorded in order. A missing or malformed
    // sheet logs one line and adds nothing; answers whether the sheet was read.
    bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);  // replaces
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;  // null when absent
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();  // every frame

    std::size_t frameCount() const { return frames_.size(); }
    std::vector<std::string> frameNames() const;  // sorted
    // Sheets asked for, in call order (repeats included).
    const std::vector<std::string>& requestedSheets() const { return requested_; }

    // Test hook: no frames and no record.
    void reset();

    ~SpriteFrameCache();

private:
    std::map<std::string, SpriteFrame*> frames_;
    std::vector<std::string> requested_;

    bool loadPlist(const std::string& plist, const std::string& text);
    void addIfAbsent(const std::string& name, SpriteFrame* frame);
};
