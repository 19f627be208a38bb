/*
 * Shows one localised dialogue line with its voice and schedules its removal as steps run by the
 * level node. With a positive delay, the showing joins the same sequence ahead of the removal, so
 * the line stays up kShownSeconds either way. The removal looks the text up again from the same
 * key to tell the scene which line to take away.
 */
#include "levels/executors/DialogExecutor.h"

#include <vector>

#include "app/LocalizationSystem.h"
#include "app/TessavonUtil.h"
#include "engine/SceneNode.h"
#include "engine/actions/Actions.h"
#include "levels/GameScene.h"
#include "levels/actions/DialogAction.h"
#include "levels/rules/ConditionActionPair.h"

namespace {
void showLine(GameScene* scene, BoxedString* text, BoxedString* voice) {
    scene->showDialog(NSLocalizedString2(text));
    // An action without a voice holds the text "null": there is nothing to play.
    if (voice != nullptr && !voice->text().empty() && !voice->equals("null"))
        TessavonUtil::getSharedInstance()->playDialogSound(voice);
}
}  // namespace

void DialogExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                             ConditionActionPair* rule, ConditionEvaluationResponse* /*response*/) {
    auto* action = rule != nullptr ? dynamic_cast<DialogAction*>(rule->getAction()) : nullptr;
    SceneNode* level = levelNodeOf(scene);
    if (action == nullptr || level == nullptr) return;
    RefPtr<BoxedString> text(action->getText());
    RefPtr<BoxedString> voice(action->getVoice());
    // A missing delay becomes -1 and takes the same path as 0: the line shows before this call
    // returns. With a delay of 3 it shows at 3 s and goes at 9 s.
    const int wait = action->getAfterDelay() != nullptr ? action->getAfterDelay()->getValue() : -1;
    // The steps run after this call has returned, so they hold counted references to the executor
    // and the texts.
    RefPtr<DialogExecutor> self(this);
    std::vector<ActionStep*> steps;
    if (wait > 0) {
        steps.push_back(DelayStep::create(static_cast<float>(wait)));
        steps.push_back(CallStep::create([scene, text, voice] { showLine(scene, text.get(), voice.get()); }));
    } else {
        showLine(scene, text.get(), voice.get());
    }
    steps.push_back(DelayStep::create(kShownSeconds));
    steps.push_back(CallStep::create([self, scene, text] { self->hideDialog(scene, text.get()); }));
    level->runAction(SequenceStep::create(steps));
}

void DialogExecutor::hideDialog(GameScene* scene, BoxedString* text) {
    if (scene != nullptr) scene->removeDialog(NSLocalizedString2(text));
}
