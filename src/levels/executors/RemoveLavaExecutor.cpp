/*
 * Looks for the background layer by its tag among the children of the scene's parent and has it
 * clear the lava from the level node. If a link in that chain is missing, nothing happens.
 */
#include "levels/executors/RemoveLavaExecutor.h"

#include "board/background/BackgroundLayer.h"
#include "levels/GameScene.h"
#include "ui/TessavonLayerBase.h"

void RemoveLavaExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                                 ConditionActionPair* /*rule*/, ConditionEvaluationResponse* /*response*/) {
    SceneNode* level = levelNodeOf(scene);
    SceneNode* parent = level != nullptr ? scene->getParent() : nullptr;
    auto* background =
        parent != nullptr ? parent->getChildByTagAs<BackgroundLayer>(TessavonLayerBase::kBackgroundTag) : nullptr;
    if (background != nullptr) background->removeLava(level);
}
