#pragma once
#include "levels/tips/BaseTipExecutor.h"

class SceneNode;
class TextLabel;

// The tip that shows the prompt and its answer large over the board's
// overlay before play: after its "inSeconds" it lifts the prompt label onto
// the overlay at the same place on screen, waits (3 s with sound on, else
// the strategy's delay before the start), grows it by 1.5 while the answer
// lights up (0.5 s), then shrinks it back while everything fades back
// (1 s). As that last phase starts the tip counts as executed and tells the
// board. At the end the label goes back where it came from, unless the tip
// has left the board, and the overlay is removed.
class EquationResultAnimateExecutor : public BaseTipExecutor {
public:
    static constexpr int kAnswerNodeTag = 353521;
    static constexpr int kLabelOnOverlayZ = 51;

    static EquationResultAnimateExecutor* create();
    ~EquationResultAnimateExecutor() override;

    void executeForAndSceneStrategyAndParametersForStudent(PindroScene* board, SceneStrategy* sceneStrategy,
                                                           RefDictionary* parameters, StudentModel* learner) override;
    bool isTipExecuted() override { return tipExecuted_; }

    virtual void highlightEquationResult();
    virtual void showWaitingHUD();
    virtual void ready();
    virtual void set();
    virtual void go();
    virtual void removeWaitingHUD();
    virtual void playVoicesAndAnimateResult();
    virtual void fadeEverythingElse();
    virtual void bringBackEverythingElse();
    virtual void resetLastLetterOpacityOfHeaderLabel(TextLabel* label);

    EquationResultAnimateExecutor() = default;

private:
    SceneNode* promptLabel() const;
    SceneNode* overlay() const;
    void markExecuted();

    bool tipExecuted_ = false;
};
