#pragma once
#include <string>
#include <vector>

#include "engine/PropertyMap.h"
#include "engine/SceneNode.h"

class TileMapObjectGroup;

// A map drawn from tiles, read from a TMX file (orthogonal, in its XML form):
// its size in tiles, the tile size, its own properties, the names of its
// tile layers and its object groups. Its content size is the map's size in
// points; its anchor is its lower-left corner, so a point (x, y) of the map
// shows at (x, y) x scale + position. Sizes and object positions outside
// their bounds (AssetNumbers) make the file no map.
class TileMap : public SceneNode {
public:
    // Null (and one log line) when the file is missing or is not a map.
    static TileMap* create(const std::string& tmxFile);
    bool initWithFile(const std::string& tmxFile);
    bool initWithText(const std::string& tmxText, const std::string& nameForLogs, std::string& error);

    const std::string& getFileName() const { return file_; }
    const SizeF& getMapSize() const { return mapSize_; }    // in tiles
    const SizeF& getTileSize() const { return tileSize_; }  // in points
    const PropertyMap& getProperties() const { return properties_; }
    const std::vector<std::string>& getLayerNames() const { return layerNames_; }
    // The first group of that name, or null.
    TileMapObjectGroup* getObjectGroup(const std::string& groupName) const;
    const std::vector<TileMapObjectGroup*>& getObjectGroups() const { return groups_; }

    std::string describe() const override;

    TileMap() = default;
    ~TileMap() override;

private:
    std::string file_;
    SizeF mapSize_;
    SizeF tileSize_;
    PropertyMap properties_;
    std::vector<std::string> layerNames_;
    std::vector<TileMapObjectGroup*> groups_;  // retained
};
