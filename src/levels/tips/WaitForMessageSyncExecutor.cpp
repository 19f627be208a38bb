#include "levels/tips/WaitForMessageSyncExecutor.h"

#include "board/PindroScene.h"
#include "engine/actions/Actions.h"
#include "levels/tips/TipData.h"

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
    TipData* data = getTipData();
    const float wait = data ? static_cast<float>(data->duration()) : 0.0f;
    if (board == nullptr) return;
    board->SceneNode::runAction(SequenceStep::create(
        {DelayStep::create(wait > 0.0f ? wait : 0.0f), CallStep::create(this, selector_void(BaseTipExecutor::onTipExecuting)),
         CallStep::create(this, selector_void(WaitForMessageSyncExecutor::waitForMessageSync))}));
}
