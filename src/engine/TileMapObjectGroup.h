#pragma once
#include <string>
#include <vector>

#include "engine/PropertyMap.h"
#include "engine/RefCounted.h"

// A named group of objects of a tile map. Each object is a property map of
// its attributes ("name", "type", "id", "x", "y", "width", "height",
// "rotation", "gid", "visible") and its own properties; positions are in map
// points with y up from the map's bottom edge (the corner of the object
// that is lowest on screen).
class TileMapObjectGroup : public RefCounted {
public:
    static TileMapObjectGroup* create(const std::string& name);
    bool init(const std::string& name);

    const std::string& getGroupName() const { return name_; }
    const PropertyMap& getProperties() const { return properties_; }
    PropertyMap& getProperties() { return properties_; }
    const std::vector<PropertyMap>& getObjects() const { return objects_; }
    void addObject(PropertyMap object) { objects_.push_back(std::move(object)); }
    // The first object of that name; an empty map when there is none.
    PropertyMap getObject(const std::string& objectName) const;
    bool hasObject(const std::string& objectName) const;

private:
    std::string name_;
    PropertyMap properties_;
    std::vector<PropertyMap> objects_;
};
