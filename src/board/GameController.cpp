/*
 * Stores the retained act and the respawning flag; setAct swaps references through assignRetained,
 * so the destructor has just the last act to release.
 */
#include "board/GameController.h"

#include "engine/BoxedString.h"

GameController::~GameController() {
    if (act_ != nullptr) act_->release();
}

BoxedString* GameController::getAct() { return act_; }

void GameController::setAct(BoxedString* act) { assignRetained(act_, act); }

bool GameController::getIsReSpawning() { return isReSpawning_; }

void GameController::setIsReSpawning(bool reSpawning) { isReSpawning_ = reSpawning; }

PointF GameController::getPositionWithRotation() { return getPosition(); }
