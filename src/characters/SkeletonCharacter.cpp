#include "characters/SkeletonCharacter.h"

#include "engine/SceneNode.h"

SkeletonCharacter* SkeletonCharacter::create() { return makeAutoreleased<SkeletonCharacter>(); }

bool SkeletonCharacter::init() {
    assignRetained(rootNode_, SceneNode::create());
    return rootNode_ != nullptr;
}

SkeletonCharacter::~SkeletonCharacter() {
    if (rootNode_) rootNode_->release();
}

SceneNode* SkeletonCharacter::getRootNode() { return rootNode_; }

void SkeletonCharacter::setPosition(const PointF& position) {
    if (rootNode_) rootNode_->setPosition(position);
}

PointF SkeletonCharacter::getCurrentTargetPosition() { return currentTargetPosition_; }
void SkeletonCharacter::setCurrentTargetPosition(const PointF& position) { currentTargetPosition_ = position; }
bool SkeletonCharacter::getIsDead() { return isDead_; }
void SkeletonCharacter::setIsDead(bool dead) { isDead_ = dead; }

void SkeletonCharacter::onBeforeExit() {
    if (rootNode_) {
        rootNode_->stopAllActions();
        rootNode_->unscheduleAllCallbacks();
    }
}
