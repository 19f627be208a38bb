/*
 * Holds one counted reference to the level detail, swapped by the setter and released on
 * destruction.
 */
#include "levels/GameScene.h"

#include "levels/LevelDetail.h"

GameScene::~GameScene() {
    if (sceneDetail_ != nullptr) sceneDetail_->release();
}

LevelDetail* GameScene::getSceneDetail() { return sceneDetail_; }

void GameScene::setSceneDetail(LevelDetail* detail) { assignRetained(sceneDetail_, detail); }
