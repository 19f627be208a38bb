/*
 * Starts a wait that a touch cannot end: executing clears the flag behind isTipExecuted, and only
 * onContinueExecution sets it.
 */
#include "levels/tips/WaitForMessageSyncExecutor.h"

#include "board/PindroScene.h"

WaitForMessageSyncExecutor* WaitForMessageSyncExecutor::create() {
    return makeAutoreleased<WaitForMessageSyncExecutor>();
}

WaitForMessageSyncExecutor::~WaitForMessageSyncExecutor() = default;

void WaitForMessageSyncExecutor::executeForAndSceneStrategyAndParametersForStudent(PindroScene* board,
                                                                                   SceneStrategy* sceneStrategy,
                                                                                   RefDictionary* parameters,
                                                                                   StudentModel* learner) {
    BaseTipExecutor::executeForAndSceneStrategyAndParametersForStudent(board, sceneStrategy, parameters, learner);
    tipExecuted_ = false;
    // The callback has an empty body in this class, so its firing does not finish the tip; the
    // flag stays false until the board continues.
    runAfterDurationOn(board, selector_void(WaitForMessageSyncExecutor::waitForMessageSync));
}
