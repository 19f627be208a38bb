/*
 * Defines what the runner needs from a tip: it asks whether the tip is valid, executes it, then
 * reads its data to see whether the board must stop. Touches and continue signals go to the
 * current tip afterwards.
 */
#pragma once

class PindroScene;
class RefDictionary;
class SceneStrategy;
class StudentModel;
class TipData;

// One tip as the tip runner sees it; it keeps its tip data (retained).
class TipFrameExecutor {
public:
    TipFrameExecutor() = default;
    // Copying is ruled out because two copies would each release the same tip data.
    TipFrameExecutor(const TipFrameExecutor&) = delete;
    TipFrameExecutor& operator=(const TipFrameExecutor&) = delete;
    virtual ~TipFrameExecutor();

    virtual TipData* getTipData() const { return tipData_; }
    virtual void setTipData(TipData* data);
    virtual void executeForAndSceneStrategyAndParametersForStudent(PindroScene* board, SceneStrategy* sceneStrategy,
                                                                   RefDictionary* parameters,
                                                                   StudentModel* learner) = 0;
    virtual bool isValidForAndSceneStrategyAndRevedizAttemptsForStudent(PindroScene* board,
                                                                       SceneStrategy* sceneStrategy,
                                                                       int revedizAttempts, StudentModel* learner) = 0;
    virtual void onTouchBegan() = 0;
    virtual void onTouchEnd() = 0;
    virtual void onBeforeExit() = 0;
    // While this is false, the runner ignores a touch end and returns the status it was given.
    virtual bool isTipExecuted() = 0;
    virtual void onContinueExecution() = 0;

private:
    TipData* tipData_ = nullptr;  // retained
};
