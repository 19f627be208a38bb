#pragma once
#include "engine/Geometry.h"
#include "engine/RefCounted.h"
#include "levels/tips/TipFrameExecutor.h"

class RefArray;

// The shared part of every tip: a tip runs at most once per board (its
// executions count makes it invalid afterwards), and when it runs it keeps
// the board, the scene strategy, the learner's candy total and its own copy
// of the game parameters merged with the scene strategy's parameters.
// The voice-list helpers turn "##...##" variables into audio file names.
class BaseTipExecutor : public RefCounted, public TipFrameExecutor {
public:
    ~BaseTipExecutor() override;

    virtual PindroScene* getScene() const { return scene_; }
    virtual void setScene(PindroScene* board);
    virtual RefDictionary* getParameters() const { return parameters_; }
    virtual void setParameters(RefDictionary* parameters);
    virtual SceneStrategy* getSceneStrategy() const { return sceneStrategy_; }
    virtual void setSceneStrategy(SceneStrategy* strategy) { sceneStrategy_ = strategy; }
    virtual int getTotalCandiesForStudent() const { return totalCandiesForStudent_; }
    virtual void setTotalCandiesForStudent(int candies) { totalCandiesForStudent_ = candies; }
    virtual void onTipExecuting() {}
    virtual bool init();
    bool isValidForAndSceneStrategyAndRevedizAttemptsForStudent(PindroScene* board, SceneStrategy* sceneStrategy,
                                                               int revedizAttempts, StudentModel* learner) override;
    void executeForAndSceneStrategyAndParametersForStudent(PindroScene* board, SceneStrategy* sceneStrategy,
                                                           RefDictionary* parameters, StudentModel* learner) override;
    void onTouchBegan() override {}
    void onTouchEnd() override {}
    void onBeforeExit() override;
    void onContinueExecution() override {}
    bool isTipExecuted() override { return true; }
    // With one candy left the third file becomes "instructions/Candy.aac".
    virtual void candyOrCandies(RefArray* voices);
    virtual void replaceVariables(RefArray* voices);

    int getExecutions() const { return executions_; }

protected:
    BaseTipExecutor() = default;
    SizeF getWinSize() const { return winSize_; }
    // On the board: the tip's "inSeconds", `onTipExecuting`, then `step`.
    void runAfterDurationOn(PindroScene* board, SelectorVoid step);

private:
    PindroScene* scene_ = nullptr;         // retained
    RefDictionary* parameters_ = nullptr;  // retained
    SceneStrategy* sceneStrategy_ = nullptr;
    int totalCandiesForStudent_ = 0;
    int executions_ = 0;
    SizeF winSize_;
};
