#pragma once
#include <string>

#include "engine/Geometry.h"
#include "ui/TessavonLayerBase.h"

class BoxedString;
class PixelCharacter;
class PropertyMap;
class RefArray;
class RefDictionary;
class Scene;
class SceneStrategy;
class TileMap;
class TileMapObjectGroup;

// The map of one story world: the world's tile map, one marker ("revediz")
// for every designed level of the world the learner has reached, and the
// learner's hero at the start of the current level's path. A touch on a
// marker walks the hero along the path points, level by level, one second a
// point, and then starts that marker's level through the story controller.
//
// Life: `onEnter` clears the layer and builds the map 0.05 s later
// (`afterEnter`); the hero and markers live until `onExit`, which lets go of
// everything the build kept. Each designed level has an object group named
// after its revediz in "Assets/image/tessavon/<world>/map/map.tmx" holding
// the objects "revediz" (the marker), "origin" (the hero when the level is
// current; "isFlipped" 1 mirrors it) and "lastStep" (the path's point).
//
// Nodes: the tile map (tag 99, z 0), markers z 10 ("Rivuzidi" z 12), the
// hero z 11, the helping hand (3929293, "kHelpingHandName"), the title z 2;
// the layer itself carries tag 8888 and the scene's name.
class MapScene : public TessavonLayerBase {
public:
    static constexpr int kMapTag = 8888;
    static constexpr int kTileMapTag = 99;
    static constexpr int kMarkerZ = 10;
    static constexpr int kRivuzidiMarkerZ = 12;
    static constexpr int kHeroZ = 11;
    static constexpr int kTitleZ = 2;
    static constexpr int kHelpingHandTag = 3929293;
    static constexpr const char* kHelpingHandName = "kHelpingHandName";
    static constexpr float kBuildDelay = 0.05f;
    static constexpr float kStepSeconds = 1.0f;

    static Scene* scene(BoxedString* name);
    static MapScene* create();

    MapScene() = default;
    ~MapScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "MapScene"; }
    bool touchBeganWithEvent(Touch* touch, InputEvent* event) override;

    virtual BoxedString* getLevelToStart() const { return levelToStart_; }
    virtual void setLevelToStart(BoxedString* level);
    virtual BoxedString* getLevelName(TileMapObjectGroup* pathGroup);
    virtual void afterEnter(RefCounted* studentScene);
    virtual void addTitle(BoxedString* world);
    virtual void addTitleForWorldWorldPostfixTextColorShadowColor(const std::string& text, const std::string& postfix,
                                                                 const ColorRgb& color, const ColorRgb& shadowColor);
    virtual bool isCharacterToBeFlipped(const PropertyMap& object);
    virtual RefDictionary* addRevedizsForWorld(RefArray* names, BoxedString* worldPathPrefix);
    virtual RefDictionary* addRevedizToMapWithOpacityShouldHintUser(BoxedString* name, TileMap* tileMap, int opacity,
                                                                    bool hint);
    virtual void addHelpingHand(PixelCharacter* marker);
    virtual PointF getPositionFromAndTileMap(const PropertyMap& object, TileMap* tileMap);
    virtual TileMap* getTileMap(SceneStrategy* strategy);
    // The entry of the revediz whose path group's object of that name lies
    // nearest the position, nearer than the range; null when none does.
    virtual RefDictionary* getRevedizDataFromPositionKeyRange(const PointF& position, BoxedString* objectName,
                                                              float range);
    virtual BoxedString* getHeroName(BoxedString* world);

    // Walks toward the level at the index (a `BoxedInteger`) of the reached levels.
    void onRevedizClickedDummy(RefCounted* targetIndex);

    // ---- what the build keeps
    PixelCharacter* getHero() const { return hero_; }
    float getMapScale() const { return mapScale_; }

private:
    bool isTitled() const;
    float characterScaleFor(PixelCharacter* character) const;
    // Walks from the reached level `from` to `to` by `step`, then starts the last one.
    void walk(int from, int to, int step);
    int indexOfRevediz(RefDictionary* entry) const;
    TileMapObjectGroup* pathGroupAt(int index) const;
    // Within a twentieth of the window's width of that level's "lastStep".
    bool heroStandsAtLastStepOf(TileMapObjectGroup* pathGroup);
    // The world of the learner's current scene record, as the level names need it.
    std::string currentWorld_;

    RefArray* previousRevedizs_ = nullptr;  // retained
    float mapScale_ = 1.0f;
    PixelCharacter* hero_ = nullptr;       // retained
    RefDictionary* revedizs_ = nullptr;    // retained
    BoxedString* levelToStart_ = nullptr;  // retained
};
