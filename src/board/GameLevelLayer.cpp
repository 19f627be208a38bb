/*
 * Keeps a layer's land grid, index and initialised flag; setLandGrid swaps references through
 * assignRetained, so the destructor owes one release at most, and none when no grid is set.
 */
#include "board/GameLevelLayer.h"

#include "board/grid/LandGrid.h"

GameLevelLayer::~GameLevelLayer() {
    if (landGrid_ != nullptr) landGrid_->release();
}

LandGrid* GameLevelLayer::getLandGrid() { return landGrid_; }

void GameLevelLayer::setLandGrid(LandGrid* grid) { assignRetained(landGrid_, grid); }

int GameLevelLayer::getLayerIndex() { return layerIndex_; }

void GameLevelLayer::setLayerIndex(int index) { layerIndex_ = index; }

bool GameLevelLayer::getIsInitialized() { return isInitialized_; }

void GameLevelLayer::setIsInitialized(bool initialized) { isInitialized_ = initialized; }
