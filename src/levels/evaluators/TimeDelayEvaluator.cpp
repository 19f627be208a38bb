/*
 * Runs a wait as a small state machine on isWaiting_ and isTimeUp_: a start event sets the first,
 * the timed callback sets the second, and a later event sees both, clears them and succeeds. The
 * callback itself reports nothing, so success waits for the next event.
 */
#include "levels/evaluators/TimeDelayEvaluator.h"

#include "app/CLSLOG.h"
#include "app/TessavonRandom.h"
#include "engine/actions/CallStep.h"
#include "engine/actions/DelayStep.h"
#include "engine/actions/SequenceStep.h"
#include "levels/GameScene.h"
#include "levels/conditions/TimeDelayCondition.h"
#include "levels/rules/BaseConditionEvaluationResponse.h"
#include "levels/rules/ConditionActionPair.h"

bool TimeDelayEvaluator::onIsConditionNotMetForPair(GameEventType /*event*/, ConditionActionPair* rule) {
    return getIsTerminated() || hasExceededTimes(rule);
}

void TimeDelayEvaluator::terminateIfConditionMetForWithSceneWithDataWithConditionActionPair(
    GameEventType event, GameScene* /*scene*/, RefCounted* /*data*/, ConditionActionPair* rule) {
    if (rule->isTerminateEvent(event)) setIsTerminated(true);
}

BaseConditionEvaluationResponse* TimeDelayEvaluator::actualEvaluateConditionForWithSceneWithDataWithConditionActionPair(
    GameEventType event, GameScene* scene, RefCounted* /*data*/, ConditionActionPair* rule) {
    BaseConditionEvaluationResponse* response = BaseConditionEvaluationResponse::create();
    auto* condition = dynamic_cast<TimeDelayCondition*>(rule->getCondition());
    if (condition == nullptr) return response;
    // The stop test comes first, so an event that is both stop and start only disarms.
    if (condition->isValidStopEvent(event)) {
        isWaiting_ = false;
        isTimeUp_ = false;
    } else if (isWaiting_) {
        // The event that collects a finished wait does not start a new one, even if it is a start
        // event; that takes a further event.
        if (isTimeUp_) {
            isWaiting_ = false;
            isTimeUp_ = false;
            response->setIsSuccess(true);
        }
    } else if (condition->isValidStartEvent(event)) {
        RefArray* range = condition->getTimeRange();
        auto* low = range ? range->atAs<BoxedInteger>(0) : nullptr;
        auto* high = range ? range->atAs<BoxedInteger>(1) : nullptr;
        if (low == nullptr || high == nullptr) {
            // A wait needs both ends: such a rule never arms one.
            if (!rangeReported_) CLSLOG("TimeDelay rule without two numbers in \"timeRange\" never waits");
            // Limits the message to one for each evaluator, as this branch may be reached on many
            // events.
            rangeReported_ = true;
            return response;
        }
        isWaiting_ = true;
        isTimeUp_ = false;
        BoxedInteger* seconds = TessavonRandom::getSharedInstance()->randomBetweenAndExcluding(low, high, nullptr);
        RefPtr<TimeDelayEvaluator> self(this);
        // Copying isWaiting_ keeps a stopped wait from raising isTimeUp_. With a start at 0 s
        // drawing 5, a stop at 2 s and a start at 3 s drawing 6, the first callback marks the time
        // as up at 5 s, not 9 s.
        scene->runAction(SequenceStep::create({DelayStep::create(static_cast<float>(seconds->getValue())),
                                               CallStep::create([self] { self->isTimeUp_ = self->isWaiting_; })}));
    }
    return response;
}
