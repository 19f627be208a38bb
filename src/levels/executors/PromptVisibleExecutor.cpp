/*
 * Waits a second on the level node, then fills the prompt in the controls from the scene's current
 * equations and reports to the rule. Equations, topic and controls are looked up when the delay
 * ends, so the prompt shows what holds then.
 */
#include "levels/executors/PromptVisibleExecutor.h"

#include "app/LocalizationSystem.h"
#include "board/controls/ControlsLayer.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"
#include "levels/GameScene.h"
#include "levels/rules/ConditionActionPair.h"
#include "math/EquationGeneratorResponse.h"

void PromptVisibleExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                                    ConditionActionPair* rule, ConditionEvaluationResponse* /*response*/) {
    SceneNode* level = levelNodeOf(scene);
    if (level == nullptr) return;
    // The executor and the rule are needed after the delay, so the step keeps both alive.
    RefPtr<PromptVisibleExecutor> self(this);
    RefPtr<ConditionActionPair> keptRule(rule);
    level->runAction(SequenceStep::create({DelayStep::create(1.0f), CallStep::create([self, scene, keptRule] {
        EquationGeneratorResponse* response = scene->getEquationGeneratorResponse();
        TopicResultSubTypeModel* topic = response != nullptr ? response->getTopicResultSubType() : nullptr;
        BoxedString* prefix = topic != nullptr ? topic->getPromptPrefix() : nullptr;
        // Without a topic or prefix the prompt text is empty, yet the controls are still updated
        // and the report still goes out.
        BoxedString* text = prefix != nullptr ? NSLocalizedString2(prefix) : BoxedString::create("");
        if (ControlsLayer* controls = scene->getControlsLayer())
            controls->updatePrompt(text, response != nullptr ? response->getAnswer() : nullptr, true);
        self->raiseEventIfRequiredWithPairWithData(scene, keptRule.get(), nullptr);
    })}));
}
