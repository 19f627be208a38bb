/*
 * Runs a story frame as a single action and tells the scene when it has played. Executing binds
 * the frame, reads its animation data, and puts the subclass's action and an end call inside a
 * speed action on the target. The end call holds the executor until it leads to onAnimationEnded.
 */
#include "levels/story/frames/BaseAnimationExecutor.h"

#include <memory>

#include "characters/SkeletonCharacter.h"
#include "engine/actions/CallStep.h"
#include "engine/actions/SequenceStep.h"
#include "engine/actions/SpeedStep.h"
#include "levels/story/BaseSceneData.h"
#include "levels/story/FrameData.h"
#include "levels/story/StoryScene.h"
#include "levels/story/views/TessavonAnimationFrameData.h"

BaseAnimationExecutor::~BaseAnimationExecutor() {
    if (animationFrameData_) animationFrameData_->release();
}

void BaseAnimationExecutor::setAnimationFrameData(TessavonAnimationFrameData* view) {
    assignRetained(animationFrameData_, view);
}

BaseSceneData* BaseAnimationExecutor::executeForWithFrameDataWithSceneData(StoryScene* scene, FrameData* frame,
                                                                          BaseSceneData* sceneData) {
    initPropertiesWithFrameDataWithSceneData(scene, frame, sceneData);
    TessavonAnimationFrameData* view = TessavonAnimationFrameData::create();
    if (view != nullptr) view->initWithFrameData(frame);
    setAnimationFrameData(view);

    SceneNode* target = getTarget();
    SpeedStep* speed = SpeedStep::create(getActionSequence(), 1.0f);
    if (speed == nullptr || target == nullptr) return sceneData;
    // The outer action takes the own action's tag, so a search by tag on the target finds what
    // really runs there. getActionSequence must come first, as it records that tag.
    speed->setTag(ownActionTag_);
    running_.reset(speed);
    target->runAction(speed);
    return sceneData;
}

ActionStep* BaseAnimationExecutor::buildEndCall() {
    // Copies of the callable share this one slot. Moving the reference out makes a second call do
    // nothing and breaks the cycle from executor to running action to end call and back.
    auto holder = std::make_shared<RefPtr<BaseAnimationExecutor>>(this);
    return CallStep::create([holder] {
        RefPtr<BaseAnimationExecutor> self = std::move(*holder);
        if (self) self->onAnimationEnded();
    });
}

ActionStep* BaseAnimationExecutor::getActionSequence() {
    ActionStep* own = getSpriteAction();
    ownActionTag_ = own != nullptr ? own->getTag() : ActionStep::kDefaultTag;
    ActionStep* end = buildEndCall();
    return own != nullptr ? static_cast<ActionStep*>(SequenceStep::create({own, end})) : end;
}

SceneNode* BaseAnimationExecutor::getSprite() {
    return animationFrameData_ ? animationFrameData_->getSprite(getSceneData()) : nullptr;
}

SceneNode* BaseAnimationExecutor::characterRootNode() {
    SkeletonCharacter* character = animationFrameData_ ? animationFrameData_->getCharacter(getSceneData()) : nullptr;
    return character ? character->getRootNode() : nullptr;
}

SceneNode* BaseAnimationExecutor::getTarget() {
    if (SceneNode* root = characterRootNode()) return root;
    if (SceneNode* sprite = getSprite()) return sprite;
    return getScene();
}

void BaseAnimationExecutor::onAnimationEnded() {
    running_.reset();
    // The scene is null once onBeforeEndExecution has run, so an action that outlives its frame
    // reports nothing.
    if (StoryScene* scene = getScene()) {
        RefPtr<BaseAnimationExecutor> keep(this);
        scene->endCurrentFrameAndContinueWithSceneDataExecutor(getFrameData(), getSceneData(), this);
    }
}

void BaseAnimationExecutor::finishNow() {
    // With 1.5 s left, the rest takes 0.5 s. After the end there is no action to speed up.
    if (running_) running_->setSpeed(kFinishNowSpeed);
}

void BaseAnimationExecutor::onBeforeEndExecution() {
    running_.reset();
    BaseExecutor::onBeforeEndExecution();
}
