/*
 * Reads the XML of a tile map into sizes, properties, layer names and object groups. create() goes
 * through initWithFile(), which finds and loads the file and logs its failures, to initWithText(),
 * which parses, checks and reports through its error argument. The map's sizes are read before its
 * objects because turning an object's y around needs the height in points. A failure part way
 * leaves what was read so far in the node, so its contents count only after success.
 */
#include "engine/TileMap.h"

#include <cmath>
#include <cstdlib>

#include "engine/AndroidLog.h"
#include "engine/AssetNumbers.h"
#include "engine/FileAccess.h"
#include "engine/TileMapObjectGroup.h"
#include "engine/XmlReader.h"

namespace {
const char* kTag = "TileMap";

// A number of the element; within `range` when one is given.
bool readNumber(const XmlReader::Element& e, const char* key, const AssetNumbers::Range* range, float& out,
                std::string& error) {
    std::string text = e.attribute(key);
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The whole attribute must be one finite number: "12px" stops strtod at the p, and "inf"
    // parses but fails isfinite(). Empty text needs its own test, since strtod ends at its
    // terminator and gives 0.
    if (text.empty() || end == nullptr || *end != '\0' || !std::isfinite(v)) {
        error = std::string("<") + e.name + "> needs a number " + key;
        return false;
    }
    if (range != nullptr) {
        // The range is checked on the double, before narrowing to float; an empty answer means the
        // value is accepted.
        const std::string refused = AssetNumbers::refusal(v, text, *range, key);
        if (!refused.empty()) {
            error = "<" + e.name + "> " + refused;
            return false;
        }
    }
    out = static_cast<float>(v);
    return true;
}

// Copies the named property entries under the owner's properties element; an owner without that
// element leaves the map as it was.
void readProperties(const XmlReader::Element& owner, PropertyMap& into) {
    const XmlReader::Element* props = owner.child("properties");
    if (props == nullptr) return;
    for (const XmlReader::Element& p : props->children) {
        if (p.name != "property" || !p.hasAttribute("name")) continue;
        // A long text value may stand as the element's text instead of an attribute.
        std::string value = p.hasAttribute("value") ? p.attribute("value") : p.text;
        into.set(p.attribute("name"), PropertyValue::fromTyped(p.attribute("type"), value));
    }
}
}  // namespace

TileMap* TileMap::create(const std::string& tmxFile) {
    return makeAutoreleasedWith<TileMap>([&](TileMap* m) { return m->initWithFile(tmxFile); });
}

TileMap::~TileMap() {
    for (TileMapObjectGroup* g : groups_) g->release();
}

bool TileMap::initWithFile(const std::string& tmxFile) {
    std::string path = FileAccess::getInstance()->fullPathForFilename(tmxFile);
    if (path.empty()) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "tile map not found: %s", tmxFile.c_str());
        return false;
    }
    std::string error;
    // The name passed on is the one the caller asked for, not the resolved path, so getFileName()
    // gives that back.
    if (!initWithText(FileAccess::getInstance()->getStringFromFile(path), tmxFile, error)) {
        AndroidLog::print(AndroidLog::ERROR, kTag, "%s is not a tile map: %s", tmxFile.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool TileMap::initWithText(const std::string& tmxText, const std::string& nameForLogs, std::string& error) {
    if (!SceneNode::init()) return false;
    XmlReader::Element root;
    if (!XmlReader::parse(tmxText, root, error)) return false;
    if (root.name != "map") {
        error = "the root element is <" + root.name + ">, not <map>";
        return false;
    }
    std::string orientation = root.attribute("orientation", "orthogonal");
    if (orientation != "orthogonal") {
        error = "only orthogonal maps are read, not " + orientation;
        return false;
    }
    float w = 0, h = 0, tw = 0, th = 0;
    const AssetNumbers::Range* size = &AssetNumbers::kMapSize;
    if (!readNumber(root, "width", size, w, error) || !readNumber(root, "height", size, h, error) ||
        !readNumber(root, "tilewidth", size, tw, error) || !readNumber(root, "tileheight", size, th, error)) {
        return false;
    }
    file_ = nameForLogs;
    mapSize_ = SizeF(w, h);
    tileSize_ = SizeF(tw, th);
    // Object positions are turned around against this height. With 20 rows of 32 points it is 640,
    // so an object at y 100 with height 40 gets 640 - 100 - 40 = 500, the y of its bottom edge.
    const float heightInPoints = h * th;
    readProperties(root, properties_);

    for (const XmlReader::Element& e : root.children) {
        if (e.name == "layer") {
            // Only the layer's name is kept; its tiles are not read.
            layerNames_.push_back(e.attribute("name"));
            continue;
        }
        if (e.name != "objectgroup") continue;
        TileMapObjectGroup* group = TileMapObjectGroup::create(e.attribute("name"));
        if (group == nullptr) return false;
        // This reference belongs to groups_ and is given back by the destructor, also when a later
        // object makes the read fail.
        group->retain();
        groups_.push_back(group);
        readProperties(e, group->getProperties());
        for (const XmlReader::Element& o : e.children) {
            if (o.name != "object") continue;
            PropertyMap object;
            object.set("name", PropertyValue::fromString(o.attribute("name")));
            object.set("type", PropertyValue::fromString(o.attribute("type")));
            // Set only when the file has them, so a missing value can be told from 0.
            for (const char* key : {"id", "gid", "visible"}) {
                if (o.hasAttribute(key)) object.set(key, PropertyValue::fromInt(std::atoi(o.attribute(key).c_str())));
            }
            // Absent numbers stay 0. Width, height and rotation are stored even then, whereas x
            // and y are left out of the object.
            float x = 0, y = 0, ow = 0, oh = 0, rotation = 0;
            const AssetNumbers::Range* position = &AssetNumbers::kPosition;
            if (o.hasAttribute("x") && !readNumber(o, "x", position, x, error)) return false;
            if (o.hasAttribute("y") && !readNumber(o, "y", position, y, error)) return false;
            if (o.hasAttribute("width") && !readNumber(o, "width", position, ow, error)) return false;
            if (o.hasAttribute("height") && !readNumber(o, "height", position, oh, error)) return false;
            if (o.hasAttribute("rotation") && !readNumber(o, "rotation", nullptr, rotation, error)) return false;
            if (o.hasAttribute("x")) object.set("x", PropertyValue::fromFloat(x));
            // The file counts y down from the top; nodes count it up from the bottom.
            if (o.hasAttribute("y")) object.set("y", PropertyValue::fromFloat(heightInPoints - y - oh));
            object.set("width", PropertyValue::fromFloat(ow));
            object.set("height", PropertyValue::fromFloat(oh));
            object.set("rotation", PropertyValue::fromFloat(rotation));
            // The object's own properties share one map with its attributes and are set after
            // them, so the order matters for a name that both use.
            readProperties(o, object);
            group->addObject(std::move(object));
        }
    }
    setAnchorPoint(PointF(0.0f, 0.0f));
    setContentSize(SizeF(w * tw, heightInPoints));
    return true;
}

TileMapObjectGroup* TileMap::getObjectGroup(const std::string& groupName) const {
    for (TileMapObjectGroup* g : groups_) {
        if (g->getGroupName() == groupName) return g;
    }
    return nullptr;
}

std::string TileMap::describe() const {
    return "map=\"" + file_ + "\" tiles=" + std::to_string(static_cast<int>(mapSize_.width)) + "x" +
           std::to_string(static_cast<int>(mapSize_.height)) + " groups=" + std::to_string(groups_.size());
}
