#pragma once
#include "levels/executors/BaseActionExecutor.h"

class BoxedString;

// Shows the action's dialogue line (localised "text", with its "voice")
// after "afterDelay" seconds, or at once without one, and takes it away
// 6 s later.
class DialogExecutor : public BaseActionExecutor {
public:
    static constexpr float kShownSeconds = 6.0f;

    static DialogExecutor* create() { return makeAutoreleased<DialogExecutor>(); }

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
    // Takes the line of that localisation key away, unless another line has
    // taken its place.
    virtual void hideDialog(GameScene* scene, BoxedString* text);
};
