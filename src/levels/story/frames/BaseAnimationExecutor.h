#pragma once
#include "engine/actions/SpeedStep.h"
#include "levels/story/frames/BaseExecutor.h"

class ActionStep;
class SceneNode;
class TessavonAnimationFrameData;

// The base of the frames that play one action on a target and end when it
// has played: the frame's own action (`getSpriteAction`) followed by a call
// of `onAnimationEnded`, inside a speed action that `finishNow` turns up.
// The target is the scene character named by "character", else the scene
// sprite of that name, else the story layer itself. The action keeps
// playing on its target after the frame has ended.
class BaseAnimationExecutor : public BaseExecutor {
public:
    static constexpr float kFinishNowSpeed = 3.0f;

    ~BaseAnimationExecutor() override;

    BaseSceneData* executeForWithFrameDataWithSceneData(StoryScene* scene, FrameData* frame,
                                                       BaseSceneData* sceneData) override;
    // Forgets the running action, then the base's.
    void onBeforeEndExecution() override;
    // The rest of a running action plays three times faster.
    void finishNow() override;

    virtual TessavonAnimationFrameData* getAnimationFrameData() const { return animationFrameData_; }
    virtual void setAnimationFrameData(TessavonAnimationFrameData* view);
    // A character is reached through its root node.
    virtual SceneNode* getTarget();
    virtual ActionStep* getActionSequence();
    // The frame's own action; none in the base.
    virtual ActionStep* getSpriteAction() { return nullptr; }
    virtual SceneNode* getSprite();
    // Reports the end of the frame to the scene while the executor still has it.
    virtual void onAnimationEnded();

    // The running speed action, or null.
    SpeedStep* getRunningAction() const { return running_.get(); }

protected:
    BaseAnimationExecutor() = default;
    // The call of `onAnimationEnded`; it holds the executor until it has run.
    ActionStep* buildEndCall();
    // The root node of the frame's character: its size and place drive the character frames.
    SceneNode* characterRootNode();

private:
    TessavonAnimationFrameData* animationFrameData_ = nullptr;  // retained
    RefPtr<SpeedStep> running_;
    int ownActionTag_ = -1;
};
