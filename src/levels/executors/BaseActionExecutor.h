#pragma once
#include "app/TessavonEnum.h"
#include "engine/RefCounted.h"
#include "levels/actions/ActionExecutor.h"

class ConditionActionPair;
class ConditionEvaluationResponse;
class GameScene;
class SceneNode;

// The base of every rule executor. Each rule has its own executor for the
// life of the level, so what a kind keeps lasts from one success of its rule
// to the next.
//
// The base `execute` stores the call's arguments (plain pointers, good only
// during the call and the delayed call it schedules) and runs
// `actualExecuteAction` at once, or after the action's "afterDelay" seconds
// (when at least 1) as an action of the level node. The kinds override
// `execute` itself.
class BaseActionExecutor : public RefCounted, public ActionExecutor {
public:
    static BaseActionExecutor* create() { return makeAutoreleased<BaseActionExecutor>(); }

    BaseActionExecutor() = default;
    ~BaseActionExecutor() override = default;

    // Raises the rule action's "raiseEvent" on the scene with the data; an
    // action without one raises kIgnoreGameEvent.
    virtual void raiseEventIfRequiredWithPairWithData(GameScene* scene, ConditionActionPair* rule, RefCounted* data);
    virtual bool init() { return true; }
    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
    // Nothing for a plain "BaseAction" rule.
    virtual void actualExecuteAction() {}

protected:
    // The level node of a scene (the level is a node), or null.
    static SceneNode* levelNodeOf(GameScene* scene);

    GameEventType getEvent() const { return event_; }
    GameScene* getScene() const { return scene_; }
    RefCounted* getData() const { return data_; }
    ConditionActionPair* getConditionActionPair() const { return conditionActionPair_; }
    ConditionEvaluationResponse* getResponse() const { return response_; }

private:
    GameEventType event_ = kIgnoreGameEvent;
    GameScene* scene_ = nullptr;
    RefCounted* data_ = nullptr;
    ConditionActionPair* conditionActionPair_ = nullptr;
    ConditionEvaluationResponse* response_ = nullptr;
};
