#pragma once
#include "levels/tips/BaseTipExecutor.h"

// The tip that holds a board of two nearby devices until both are in step:
// it counts as executed only once the board lets it go on.
class WaitForMessageSyncExecutor : public BaseTipExecutor {
public:
    static WaitForMessageSyncExecutor* create();
    ~WaitForMessageSyncExecutor() override;

    void executeForAndSceneStrategyAndParametersForStudent(PindroScene* board, SceneStrategy* sceneStrategy,
                                                           RefDictionary* parameters, StudentModel* learner) override;
    void onContinueExecution() override { tipExecuted_ = true; }
    bool isTipExecuted() override { return tipExecuted_; }
    virtual void waitForMessageSync() {}

    WaitForMessageSyncExecutor() = default;

private:
    bool tipExecuted_ = false;
};
