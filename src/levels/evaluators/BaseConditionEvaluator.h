#pragma once
#include "engine/RefCounted.h"
#include "levels/rules/ConditionEvaluator.h"

class BaseConditionEvaluationResponse;

// A rule's run-time state (started, terminated, how many times it held) and
// the test every kind shares; the base of every evaluator. The test lets an
// event through to the kind's own test only when the rule is not
// terminated, has times left, is valid for the event and is started. A
// terminated rule never holds again.
class BaseConditionEvaluator : public RefCounted, public ConditionEvaluator {
public:
    static BaseConditionEvaluator* create() { return makeAutoreleased<BaseConditionEvaluator>(); }

    BaseConditionEvaluator() = default;
    ~BaseConditionEvaluator() override = default;

    virtual const bool& getIsTerminated() const { return isTerminated_; }
    virtual void setIsTerminated(const bool& terminated) { isTerminated_ = terminated; }
    virtual const bool& getIsStarted() const { return isStarted_; }
    virtual void setIsStarted(const bool& started) { isStarted_ = started; }
    virtual const int& getTimes() const { return times_; }
    virtual void setTimes(const int& times) { times_ = times; }
    // True when the event must not reach the kind's test.
    virtual bool onIsConditionNotMetForPair(GameEventType event, ConditionActionPair* rule);
    // The kind's own test; the plain evaluator's never holds.
    virtual BaseConditionEvaluationResponse* actualEvaluateConditionForWithSceneWithDataWithConditionActionPair(
        GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule);
    virtual bool init() { return true; }
    void startIfConditionMetForWithSceneWithDataWithConditionActionPair(GameEventType event, GameScene* scene,
                                                                        RefCounted* data,
                                                                        ConditionActionPair* rule) override;
    void stopIfConditionMetForWithSceneWithDataWithConditionActionPair(GameEventType event, GameScene* scene,
                                                                       RefCounted* data,
                                                                       ConditionActionPair* rule) override;
    void terminateIfConditionMetForWithSceneWithDataWithConditionActionPair(GameEventType event, GameScene* scene,
                                                                            RefCounted* data,
                                                                            ConditionActionPair* rule) override;
    ConditionEvaluationResponse* isConditionMetForWithSceneWithDataWithConditionActionPair(
        GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule) override;

    // The rule's "times" is set, is not -1, and has been reached.
    bool hasExceededTimes(ConditionActionPair* rule) const;

private:
    bool isTerminated_ = false;
    bool isStarted_ = false;
    int times_ = 0;
};
