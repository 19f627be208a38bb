#pragma once
#include "engine/Geometry.h"

class BaseConsumable;
class BasePlayStrategy;
class BoxedString;
class Character;
class LandGrid;
class RefArray;

// What a designed level calls on each of its screen-sized layers (the board
// layer and the walking layer). The interface keeps the layer's land grid
// (retained, released by the destructor), its place in the level (from 0)
// and whether it has been initialised. The play strategy is kept by the
// implementer, which retains it for as long as it is set.
class GameLevelLayer {
public:
    GameLevelLayer() = default;
    GameLevelLayer(const GameLevelLayer&) = delete;
    GameLevelLayer& operator=(const GameLevelLayer&) = delete;
    virtual ~GameLevelLayer();

    // Fields
    virtual LandGrid* getLandGrid();
    virtual void setLandGrid(LandGrid* grid);
    virtual BasePlayStrategy* getPlayStrategy() = 0;
    virtual void setPlayStrategy(BasePlayStrategy* strategy) = 0;
    virtual int getLayerIndex();
    virtual void setLayerIndex(int index);
    virtual bool getIsInitialized();
    virtual void setIsInitialized(bool initialized);

    // Root nodes to switch the light effects of (RefArray of SceneNode).
    virtual RefArray* getNonChildNodesToEnableDisableEffects() = 0;
    virtual void updatePosition(const PointF& position) = 0;
    virtual PointF getPosition() = 0;
    virtual Character* getCharacterByName(BoxedString* name) = 0;
    // `cell` is a cell of this layer.
    virtual bool isTouchOnLand(const PointF& cell) = 0;
    virtual BaseConsumable* findTileForLocation(const PointF& cell) = 0;
    virtual void onInitializeLayer() = 0;
    virtual void onRewindShouldRepositionCharacter(int layerIndex, bool reposition) = 0;
    virtual PointF getRewindPosition() = 0;
    virtual bool anyCharactersAlive() = 0;
    virtual bool anyCandiesLeft() = 0;
    virtual void updateEffectEnabled(bool enabled) = 0;

private:
    LandGrid* landGrid_ = nullptr;  // retained
    int layerIndex_ = 0;
    bool isInitialized_ = false;
};
