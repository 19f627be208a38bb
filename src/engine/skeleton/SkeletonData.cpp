/*
 * Turns a JSON text and an atlas text into one skeleton description, or into an error message and
 * null. Loading resolves and reads both files, then hands their texts to the parser, which reads
 * the JSON first and the atlas second into the same new object. Within the JSON, slots come before
 * skins, because skins are checked against them. The lookups at the end search what was read and
 * answer null or false for unknown names.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/AssetNumbers.h"
#include "engine/FileAccess.h"
#include "json/Json.h"

namespace {

// Only a missing member takes the fallback; one that is present but null is still read as a
// number.
float numberOr(const json::object& o, const char* key, float fallback) {
    const json::value* v = o.find(key);
    if (v == nullptr) return fallback;
    return static_cast<float>(v->as_double());
}

// Unlike numberOr, this treats a null member as a missing one.
std::string textOr(const json::object& o, const char* key, const std::string& fallback = "") {
    const json::value* v = o.find(key);
    if (v == nullptr || v->is_null()) return fallback;
    return v->as_string();
}

// Carriage returns count as blanks, so atlas lines ending in \r\n read the same as those ending in
// \n. Text made only of blanks gives an empty string.
std::string trimmed(const std::string& t) {
    std::size_t b = t.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    std::size_t e = t.find_last_not_of(" \t\r\n");
    return t.substr(b, e - b + 1);
}

}  // namespace

// Both paths are resolved before either file is read, so a missing file is reported by its name.
SkeletonData* SkeletonData::load(const std::string& jsonFile, const std::string& atlasFile, float scale,
                                 std::string& error) {
    FileAccess* files = FileAccess::getInstance();
    std::string jsonPath = files->fullPathForFilename(jsonFile);
    if (jsonPath.empty()) {
        error = "skeleton file not found: " + jsonFile;
        return nullptr;
    }
    std::string atlasPath = files->fullPathForFilename(atlasFile);
    if (atlasPath.empty()) {
        error = "atlas file not found: " + atlasFile;
        return nullptr;
    }
    SkeletonData* data = parse(files->getStringFromFile(jsonPath), files->getStringFromFile(atlasPath), scale, error);
    if (data == nullptr) error = jsonFile + ": " + error;
    return data;
}

SkeletonData* SkeletonData::parse(const std::string& jsonText, const std::string& atlasText, float scale,
                                  std::string& error) {
    // The negated comparison refuses NaN along with zero and negative scales; isfinite then
    // refuses infinity.
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        error = "the scale must be a positive number";
        return nullptr;
    }
    SkeletonData* data = new (std::nothrow) SkeletonData();
    if (data == nullptr) return nullptr;
    // Must be set before readJson, which multiplies the bounds by it.
    data->scale_ = scale;
    if (!data->readJson(jsonText, error) || !data->readAtlas(atlasText, error)) {
        // The object has not been autoreleased yet, so a failed read can delete it directly.
        delete data;
        return nullptr;
    }
    // From here the autorelease pool owns the reference, so a caller that keeps the result must
    // retain it.
    data->autorelease();
    return data;
}

// Each of the four sections may be absent. Errors raised by the JSON layer, such as a missing
// required member, end in the outer catch and become the error text. A failure can leave the
// fields partly filled, which is why parse discards the object.
bool SkeletonData::readJson(const std::string& text, std::string& error) {
    try {
        json::value root = json::parse(text);
        const json::object& top = root.as_object();

        if (const json::value* b = top.find("bounds")) {
            const json::object& box = b->as_object();
            bounds_ = RectF(numberOr(box, "x", 0.0f) * scale_, numberOr(box, "y", 0.0f) * scale_,
                            numberOr(box, "width", 0.0f) * scale_, numberOr(box, "height", 0.0f) * scale_);
            // The scale is positive, so it cannot change the sign a size had in the file.
            if (bounds_.size.width < 0.0f || bounds_.size.height < 0.0f) {
                error = "negative bounds";
                return false;
            }
        }

        if (const json::value* s = top.find("slots")) {
            for (const json::value& entry : s->as_array()) {
                const json::object& slot = entry.as_object();
                Slot made{slot.at("name").as_string(), textOr(slot, "attachment")};
                // Names must be unique because findSlot answers the first match, which would hide
                // a second slot of the same name.
                if (findSlot(made.name) != nullptr) {
                    error = "slot \"" + made.name + "\" given twice";
                    return false;
                }
                slots_.push_back(std::move(made));
            }
        }

        if (const json::value* s = top.find("skins")) {
            for (const auto& skinMember : s->as_object()) {
                Skin& skin = skins_[skinMember.first];
                for (const auto& slotMember : skinMember.second.as_object()) {
                    // This needs the slots read above. In a file without slots, a skin that lists
                    // any slot is refused.
                    if (findSlot(slotMember.first) == nullptr) {
                        error = "skin \"" + skinMember.first + "\" names an unknown slot \"" + slotMember.first + "\"";
                        return false;
                    }
                    std::vector<std::string>& names = skin[slotMember.first];
                    for (const json::value& a : slotMember.second.as_array()) names.push_back(a.as_string());
                }
            }
        }

        const json::value* anims = top.find("animations");
        if (anims != nullptr) {
            for (const auto& member : anims->as_object()) {
                const json::object& a = member.second.as_object();
                Animation made;
                made.name = member.first;
                // The inner try adds the animation's name to a range error; other JSON errors pass
                // on to the outer catch.
                try {
                    made.duration = AssetNumbers::toFloat(a.at("duration"), AssetNumbers::kAnimationLength, "duration");
                } catch (const json::number_out_of_range& range) {
                    error = "animation \"" + made.name + "\" has a bad duration: " + range.what();
                    return false;
                }
                if (const json::value* evs = a.find("events")) {
                    for (const json::value& e : evs->as_array()) {
                        const json::object& eo = e.as_object();
                        SkeletonEvent ev;
                        ev.name = eo.at("name").as_string();
                        try {
                            ev.time = AssetNumbers::toFloat(eo.at("time"), AssetNumbers::kSeconds, "time");
                        } catch (const json::number_out_of_range&) {
                            ev.time = -1.0f;  // refused below with the others
                        }
                        if (const json::value* i = eo.find("int")) ev.intValue = i->as_int();
                        ev.floatValue = numberOr(eo, "float", 0.0f);
                        ev.stringValue = textOr(eo, "string");
                        // Written as a negation so that NaN is refused too. An event exactly at
                        // the end is accepted: with a duration of 2, a time of 2 passes and 2.1
                        // does not.
                        if (!(ev.time >= 0.0f) || ev.time > made.duration) {
                            error = "event \"" + ev.name + "\" of \"" + made.name + "\" lies outside the animation";
                            return false;
                        }
                        made.events.push_back(std::move(ev));
                    }
                }
                // A stable sort keeps events of equal time in the order the file gives them.
                std::stable_sort(made.events.begin(), made.events.end(),
                                 [](const SkeletonEvent& x, const SkeletonEvent& y) { return x.time < y.time; });
                // The map copies the name as its key before the move assignment takes the contents
                // of made.
                animations_[made.name] = std::move(made);
            }
        }
        return true;
    } catch (const json::exception& e) {
        error = e.what();
        return false;
    }
}

bool SkeletonData::readAtlas(const std::string& text, std::string& error) {
    std::size_t start = 0;
    int lineNumber = 0;
    // The last line needs no line break. For the ten characters "page a.png", end becomes 10 and
    // start 11, which ends the loop. An empty text gives one blank line and then fails for having
    // no page.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = trimmed(text.substr(start, end - start));
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++lineNumber;
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        // The line is already trimmed, so a bare "page" has lost its trailing space and is
        // refused.
        if (line.compare(0, 5, "page ") == 0 && !trimmed(line.substr(5)).empty()) {
            atlasPages_.push_back(trimmed(line.substr(5)));
            continue;
        }
        error = "atlas line " + std::to_string(lineNumber) + " is not \"page <image>\"";
        return false;
    }
    if (atlasPages_.empty()) {
        error = "the atlas names no page";
        return false;
    }
    return true;
}

// A linear search in drawing order. The pointer leads into the vector, so it must not be kept
// while slots are still being added.
const SkeletonData::Slot* SkeletonData::findSlot(const std::string& name) const {
    for (const Slot& s : slots_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const SkeletonData::Animation* SkeletonData::findAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

const SkeletonData::Skin* SkeletonData::findSkin(const std::string& name) const {
    auto it = skins_.find(name);
    return it == skins_.end() ? nullptr : &it->second;
}

bool SkeletonData::hasAttachment(const std::string& skin, const std::string& slot,
                                 const std::string& attachment) const {
    // The named skin is tried first and then "default", so an unknown skin, or one that leaves the
    // slot out, still offers the shared attachments.
    for (const std::string& skinName : {skin, std::string("default")}) {
        const Skin* s = findSkin(skinName);
        if (s == nullptr) continue;
        auto it = s->find(slot);
        if (it == s->end()) continue;
        if (std::find(it->second.begin(), it->second.end(), attachment) != it->second.end()) return true;
    }
    return false;
}
