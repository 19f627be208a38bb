/*
 * Gives executors a default path from execute to actualExecuteAction, direct or delayed, and
 * helpers to reach the level node and to raise the action's follow-up event.
 */
#include "levels/executors/BaseActionExecutor.h"

#include "app/TessavonUtil.h"
#include "engine/BoxedValues.h"
#include "engine/SceneNode.h"
#include "levels/GameScene.h"
#include "levels/actions/BaseAction.h"
#include "levels/rules/ConditionActionPair.h"

// A null scene, or one that is not a node, gives null, so callers must check the result.
SceneNode* BaseActionExecutor::levelNodeOf(GameScene* scene) { return dynamic_cast<SceneNode*>(scene); }

void BaseActionExecutor::raiseEventIfRequiredWithPairWithData(GameScene* scene, ConditionActionPair* rule,
                                                              RefCounted* data) {
    if (scene == nullptr || rule == nullptr || rule->getAction() == nullptr) return;
    BoxedString* raised = rule->getAction()->getRaiseEvent();
    scene->raiseEventWithData(TessavonEnum::getSharedInstance()->stringToGameEventType(raised), data);
}

void BaseActionExecutor::execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                                 ConditionEvaluationResponse* response) {
    // The arguments are stored before either path, since actualExecuteAction takes none and can
    // reach them only through the getters.
    event_ = event;
    scene_ = scene;
    data_ = data;
    conditionActionPair_ = rule;
    response_ = response;
    BaseAction* action = rule != nullptr ? rule->getAction() : nullptr;
    BoxedInteger* delay = action != nullptr ? action->getAfterDelay() : nullptr;
    // The delay is a whole number of seconds: 2 runs the action two seconds later, while 0, a
    // negative number or no delay runs it within this call.
    if (delay != nullptr && delay->getValue() >= 1) {
        TessavonUtil::getSharedInstance()->performSelectorWithObjectAfterDelay(
            selector_void(BaseActionExecutor::actualExecuteAction), static_cast<float>(delay->getValue()),
            levelNodeOf(scene), this);
        return;
    }
    actualExecuteAction();
}
