#pragma once
#include "engine/Geometry.h"
#include "levels/executors/BaseActionExecutor.h"

class BoxedInteger;
class Character;
class ViewPortEvaluationResponse;

// Moves the view onto a designed level (the level node's position).
//
// To a point: with a "position" in the action, the view is brought to show
// that point of layer "layerIndex", and the executor repeats itself every
// frame until the view is within tolerance; past 200 repeats it logs
// "Breaking because of iterations!" and moves there in one timed move.
// Following: without a "position", the view follows the position of the
// evaluation response (usually the hero, every frame).
//
// Near targets are approached frame by frame with a step that eases in,
// grows gently and turns round quickly; a target three quarters of a screen
// away or more is reached by timed moves, which are the level's current
// viewport action until they end (no update runs meanwhile). The view keeps
// within ViewPortUtil's bounds. The follow state lasts as long as the rule.
class UpdateViewPortExecutor : public BaseActionExecutor {
public:
    static constexpr int kMaxIterations = 200;
    static constexpr float kFarFraction = 0.75f;
    static constexpr float kLayerStepSeconds = 0.75f;
    static constexpr float kGlideSeconds = 2.0f;
    static constexpr int kStandingSpeed = 40;

    static UpdateViewPortExecutor* create() { return makeAutoreleased<UpdateViewPortExecutor>(); }

    bool init() override;
    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
    // One update of the view towards `desired` (bounded by ViewPortUtil for
    // the layer of `actual`).
    virtual void actualUpdateViewPortDataPairViewPortDataActualPositionDesiredViewPort(
        GameScene* scene, RefCounted* data, ConditionActionPair* rule, ViewPortEvaluationResponse* response,
        const PointF& actual, const PointF& desired);
    // The smoothed step on one axis; `speed` null for the default pace.
    virtual float computeDelta(float delta, float previous, float extent, Character* hero, BoxedInteger* speed);
    // The view position that puts the response's position where the hero
    // should stand on the screen.
    PointF getDesiredViewPortResponse(GameScene* scene, ViewPortEvaluationResponse* response);

    int getIterations() const { return iterations_; }
    float getLastDeltaX() const { return lastDeltaX_; }
    float getLastDeltaY() const { return lastDeltaY_; }

private:
    SizeF winSize_;
    float minStep_ = 0.0f;
    float toleranceX_ = 0.0f;
    float toleranceY_ = 0.0f;
    int iterations_ = 0;
    float lastDeltaX_ = 0.0f;
    float lastDeltaY_ = 0.0f;
    bool reportedWrongResponse_ = false;
};
