/*
 * Names a group and finds its objects by their "name" property, searching in the order they were
 * added, so of several objects with the same name the first one answers.
 */
#include "engine/TileMapObjectGroup.h"

TileMapObjectGroup* TileMapObjectGroup::create(const std::string& name) {
    return makeAutoreleased<TileMapObjectGroup>(name);
}

bool TileMapObjectGroup::init(const std::string& name) {
    name_ = name;
    return true;
}

PropertyMap TileMapObjectGroup::getObject(const std::string& objectName) const {
    for (const PropertyMap& o : objects_) {
        if (o.getString("name") == objectName) return o;
    }
    return PropertyMap();
}

bool TileMapObjectGroup::hasObject(const std::string& objectName) const {
    for (const PropertyMap& o : objects_) {
        if (o.getString("name") == objectName) return true;
    }
    return false;
}
