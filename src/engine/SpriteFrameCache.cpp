/*
 * Maps names to sprite frames and fills that map from sprite sheet descriptions. A sheet is first
 * sought as a file, which loadPlist parses, and otherwise among the sheets registered with
 * ImageSizeRegistry. Both ways keep a name that is already cached, while addSpriteFrame replaces
 * it. The map holds one reference for each name, so a frame with aliases is retained once per
 * stored name, and removing a name gives back just that reference.
 */
#include "engine/SpriteFrameCache.h"

#include "engine/AndroidLog.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/PlistReader.h"

namespace {

const char* kTag = "SpriteFrameCache";

// Keeps the slash so that a file name can be appended directly: "ui/menu.plist" gives "ui/", and a
// path without a slash gives "".
std::string directoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Takes the first four numbers in the text as x, y, width and height; with fewer it answers a
// default rect.
RectF rectFrom(const std::string& text) {
    std::vector<float> n = PlistReader::numbersIn(text);
    if (n.size() < 4) return RectF();
    return RectF(n[0], n[1], n[2], n[3]);
}

PointF pointFrom(const std::string& text) {
    std::vector<float> n = PlistReader::numbersIn(text);
    if (n.size() < 2) return PointF();
    return PointF(n[0], n[1]);
}

SizeF sizeFrom(const std::string& text) {
    PointF p = pointFrom(text);
    return SizeF(p.x, p.y);
}

// A missing key reads as "", just as numberOf gives 0 and flagOf gives false, so optional keys
// need no test by the caller.
std::string textOf(const PlistReader::Value& dict, const char* key) {
    const PlistReader::Value* v = dict.find(key);
    return v == nullptr ? std::string() : v->asString();
}

float numberOf(const PlistReader::Value& dict, const char* key) {
    const PlistReader::Value* v = dict.find(key);
    return v == nullptr ? 0.0f : static_cast<float>(v->asNumber());
}

bool flagOf(const PlistReader::Value& dict, const char* key) {
    const PlistReader::Value* v = dict.find(key);
    return v != nullptr && v->asBool();
}

// Reads one frame entry in any of the usual description layouts: the
// "frame"/"offset"/"sourceSize" one, the "textureRect"/"spriteOffset"/
// "spriteSourceSize" one, or the oldest one with plain numbers.
bool frameSpecFrom(const std::string& name, const PlistReader::Value& entry, ImageSizeRegistry::FrameSpec& entrySpec,
                   std::vector<std::string>& aliases) {
    if (entry.kind != PlistReader::Value::DICT) return false;
    entrySpec.name = name;
    // The layout is chosen by the first of the three marker keys present, so an entry with both
    // "frame" and "width" is read as the "frame" layout.
    if (entry.find("frame") != nullptr) {
        entrySpec.rect = rectFrom(textOf(entry, "frame"));
        entrySpec.offset = pointFrom(textOf(entry, "offset"));
        entrySpec.rotated = flagOf(entry, "rotated");
        // Without a source size the region counts as untrimmed.
        entrySpec.originalSize = entry.find("sourceSize") ? sizeFrom(textOf(entry, "sourceSize")) : entrySpec.rect.size;
    } else if (entry.find("textureRect") != nullptr) {
        entrySpec.rect = rectFrom(textOf(entry, "textureRect"));
        entrySpec.offset = pointFrom(textOf(entry, "spriteOffset"));
        entrySpec.rotated = flagOf(entry, "textureRotated");
        entrySpec.originalSize =
            entry.find("spriteSourceSize") ? sizeFrom(textOf(entry, "spriteSourceSize")) : entrySpec.rect.size;
        if (const PlistReader::Value* list = entry.find("aliases")) {
            for (const auto& alias : list->items) aliases.push_back(alias.asString());
        }
    } else if (entry.find("width") != nullptr) {
        entrySpec.rect = RectF(numberOf(entry, "x"), numberOf(entry, "y"), numberOf(entry, "width"),
                          numberOf(entry, "height"));
        entrySpec.offset = PointF(numberOf(entry, "offsetX"), numberOf(entry, "offsetY"));
        entrySpec.originalSize = SizeF(numberOf(entry, "originalWidth"), numberOf(entry, "originalHeight"));
        // Absent numbers read as 0, so two zeros mean that no original size was given.
        if (entrySpec.originalSize.width == 0.0f && entrySpec.originalSize.height == 0.0f) entrySpec.originalSize = entrySpec.rect.size;
    } else {
        return false;
    }
    // An empty rect passes; only a negative width or height rejects the entry.
    return entrySpec.rect.size.width >= 0.0f && entrySpec.rect.size.height >= 0.0f;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

SpriteFrameCache::~SpriteFrameCache() {
    for (auto& entry : frames_) entry.second->release();
}

// The first frame under a name wins, so loading a sheet again leaves the cached objects in place.
// A reference is taken only when the frame is stored.
void SpriteFrameCache::addIfAbsent(const std::string& name, SpriteFrame* frame) {
    if (frames_.count(name) != 0) return;
    frame->retain();
    frames_[name] = frame;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    ENGINE_THREAD_ONLY();
    // Recorded before the lookup, so failed and repeated requests are listed too.
    requested_.push_back(plist);
    FileAccess* files = FileAccess::getInstance();
    std::string full = plist.empty() ? std::string() : files->fullPathForFilename(plist);
    if (!full.empty()) {
        // `full` is already the file's path: looking it up again fails when it is relative.
        return loadPlist(plist, files->getStringFromFile(plist));
    }
    if (const ImageSizeRegistry::Sheet* sheet = ImageSizeRegistry::getInstance()->registeredSheet(plist)) {
        for (const auto& entrySpec : sheet->frames) {
            // Tested before creating, to avoid building a frame that addIfAbsent would turn away.
            if (frames_.count(entrySpec.name) != 0) continue;
            SpriteFrame* frame = SpriteFrame::create(sheet->texture, entrySpec.rect, entrySpec.rotated, entrySpec.offset,
                                                     entrySpec.originalSize);
            frame->setName(entrySpec.name);
            addIfAbsent(entrySpec.name, frame);
        }
        return true;
    }
    AndroidLog::print(AndroidLog::ERROR, kTag, "sprite sheet not found: %s", plist.c_str());
    return false;
}

bool SpriteFrameCache::loadPlist(const std::string& plist, const std::string& text) {
    PlistReader::Value root;
    std::string error;
    if (!PlistReader::parse(text, root, error)) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "malformed sprite sheet %s: %s", plist.c_str(),
                          error.c_str());
        return false;
    }
    const PlistReader::Value* frames = root.find("frames");
    if (frames == nullptr || frames->kind != PlistReader::Value::DICT) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "malformed sprite sheet %s: no frames dictionary",
                          plist.c_str());
        return false;
    }
    // Check every entry before adding any, so a bad sheet leaves the cache as it was.
    std::vector<std::pair<ImageSizeRegistry::FrameSpec, std::vector<std::string>>> specs;
    for (const auto& member : frames->members) {
        ImageSizeRegistry::FrameSpec entrySpec;
        std::vector<std::string> aliases;
        if (!frameSpecFrom(member.first, member.second, entrySpec, aliases)) {
            AndroidLog::print(AndroidLog::ERROR, kTag, "malformed sprite sheet %s: bad frame %s",
                              plist.c_str(), member.first.c_str());
            return false;
        }
        specs.emplace_back(std::move(entrySpec), std::move(aliases));
    }
    std::string texture;
    if (const PlistReader::Value* meta = root.find("metadata")) {
        texture = textOf(*meta, "textureFileName");
        if (texture.empty()) texture = textOf(*meta, "realTextureFileName");
    }
    // A texture named in the metadata is relative to the sheet: "menu.png" in "ui/menu.plist"
    // becomes "ui/menu.png". Otherwise the registry derives a default from the whole sheet path.
    texture = texture.empty() ? ImageSizeRegistry::defaultTextureFor(plist) : directoryOf(plist) + texture;
    for (const auto& entry : specs) {
        const ImageSizeRegistry::FrameSpec& entrySpec = entry.first;
        // A cached name skips the entire entry, its aliases included.
        if (frames_.count(entrySpec.name) != 0) continue;
        SpriteFrame* frame =
            SpriteFrame::create(texture, entrySpec.rect, entrySpec.rotated, entrySpec.offset, entrySpec.originalSize);
        frame->setName(entrySpec.name);
        addIfAbsent(entrySpec.name, frame);
        // Aliases share the one frame object, whose getName still answers the main name.
        for (const std::string& alias : entry.second) addIfAbsent(alias, frame);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    ENGINE_THREAD_ONLY();
    if (frame == nullptr) return;
    // Retained before the old frame is released: if both are the same object, its count must not
    // drop to zero in between.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_[name] = frame;
    }
    // A frame that already has a name keeps it, even when cached under another.
    if (frame->getName().empty()) frame->setName(name);
}

// The pointer comes back without an added reference, so a caller that keeps it must retain it, as
// Sprite does.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    ENGINE_THREAD_ONLY();
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    ENGINE_THREAD_ONLY();
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    SpriteFrame* frame = it->second;
    // Erased before the release, which may destroy the frame, so the map does not hold a dangling
    // pointer.
    frames_.erase(it);
    frame->release();
}

void SpriteFrameCache::removeSpriteFrames() {
    ENGINE_THREAD_ONLY();
    std::map<std::string, SpriteFrame*> dropped;
    // Swapping empties the cache before the first release runs, so the map holds no released frame
    // during the loop.
    dropped.swap(frames_);
    for (auto& entry : dropped) entry.second->release();
}

// The names come in sorted order, as the map keeps them.
std::vector<std::string> SpriteFrameCache::frameNames() const {
    std::vector<std::string> names;
    for (const auto& entry : frames_) names.push_back(entry.first);
    return names;
}

// Also forgets the list of requested sheets, which removeSpriteFrames leaves alone.
void SpriteFrameCache::reset() {
    removeSpriteFrames();
    requested_.clear();
}
