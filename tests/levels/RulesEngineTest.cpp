// The rules engine of a level: a pass over the rules in order, their
// started / terminated / times state, the executors of the rules that hold,
// the follow-up passes of their raised events, and nested passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "app/TessavonJson.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "levels/GameLevel.h"
#include "levels/GameScene.h"
#include "levels/evaluators/BaseConditionEvaluator.h"
#include "levels/rules/ConditionActionPair.h"
#include "levels/rules/ConditionEvaluatorActionExecutorPair.h"
#include "levels/rules/ConditionEvaluators.h"

namespace {

// Raises an event through the scene each time its rule holds.
class RaisingExecutor : public RefCounted, public ActionExecutor {
public:
    // The executor is autoreleased, so a test that keeps using it holds it in a RefPtr. The event
    // is set after creation; until then it is kIgnoreGameEvent.
    static RaisingExecutor* create(GameEventType raised) {
        RaisingExecutor* executor = makeAutoreleased<RaisingExecutor>();
        executor->raised = raised;
        return executor;
    }
    bool init() { return true; }
    void execute(GameEventType, GameScene* scene, RefCounted* data, ConditionActionPair*,
                 ConditionEvaluationResponse*) override {
        // Runs while the engine is still inside a pass, so the raised event starts a nested pass
        // before this call returns. The data is handed on unchanged.
        scene->raiseEventWithData(raised, data);
    }
    GameEventType raised = kIgnoreGameEvent;
};

class RulesEngine : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Staged without startLevel, so the tests raise the level's events themselves.
        level = stage("NoLayers", false);
        // A fatal failure in SetUp makes GoogleTest skip the test body, which would otherwise use
        // a null level.
        ASSERT_NE(level, nullptr);
    }

    // An engine of these rules (a JSON array) as the level's, each rule whose
    // action is named "Record" recording.
    ConditionEvaluators* engineOf(const std::string& rules) {
        // The engine has to be set on the level before recordRules, which finds the rules through
        // the level; in the other order the new rules would get no recorders. Each call builds new
        // rules, so their times and started state begin afresh, but records keeps its old entries.
        ConditionEvaluators* engine = ConditionEvaluators::create()->initWithConditionActionPairs(
            TessavonJson::buildConditionActionPairs(json::parse(rules)));
        level->setConditionEvaluators(engine);
        recordRules(level);
        return engine;
    }

    ConditionEvaluatorActionExecutorPair* rule(ConditionEvaluators* engine, std::size_t index) {
        return engine->getEvaluatorExecutorPairs()->atAs<ConditionEvaluatorActionExecutorPair>(index);
    }

    BaseConditionEvaluator* stateOf(ConditionEvaluators* engine, std::size_t index) {
        // Null when the rule got no evaluator, since a dynamic_cast of null is null.
        return dynamic_cast<BaseConditionEvaluator*>(rule(engine, index)->getEvaluator());
    }

    // Goes through the level rather than calling the engine, so the event takes the path it has in
    // a running level.
    void raise(GameEventType event, RefCounted* data = nullptr) { level->raiseEventWithData(event, data); }

    // "<rule>:<event>" of each record.
    std::vector<std::string> trace() const {
        std::vector<std::string> lines;
        // The event is printed as its number: rule 0 holding on kOnLevelBegin reads "0:3".
        for (const leveltest::Record& r : records) lines.push_back(std::to_string(r.rule) + ":" + std::to_string(r.event));
        return lines;
    }

    GameLevel* level = nullptr;
};

// The first raise uses up the single time and terminates the rule, yet its executor must still
// run: one record after the first event and still one after the second.
TEST_F(RulesEngine, ARuleOfTimesOneHoldsOnceAndIsTerminatedInThatSameEvaluation) {
    ConditionEvaluators* engine =
        engineOf(R"([{"condition": {"name": "OnEvent", "eventName": "kOnLevelBegin", "times": 1},
                      "action": {"name": "Record"}}])");
    raise(kOnLevelBegin);
    EXPECT_EQ(records.size(), 1u) << "its executor still runs";
    EXPECT_TRUE(stateOf(engine, 0)->getIsTerminated());
    EXPECT_EQ(stateOf(engine, 0)->getTimes(), 1);
    raise(kOnLevelBegin);
    EXPECT_EQ(records.size(), 1u);
}

TEST_F(RulesEngine, TimesLimitsHowOftenARuleHolds) {
    struct Case {
        const char* times;
        std::size_t held;
    };
    // Four events are raised per case. 0 never holds, 2 holds twice, -1 sets no limit, and 2.9 is
    // cut to 2 rather than rounded to 3.
    for (const Case& c : {Case{"0", 0}, Case{"2", 2}, Case{"-1", 4}, Case{"null", 4}, Case{"2.9", 2}}) {
        records.clear();
        // "null" stands for leaving the key out, not for a JSON null; the case "2" adds , "times":
        // 2 to the condition.
        const std::string key = std::string(c.times) == "null" ? "" : std::string(R"(, "times": )") + c.times;
        // A new engine for each case, so that times already used in the last case do not count
        // here.
        engineOf(R"([{"condition": {"name": "OnEvent", "eventName": "kTouchBegan")" + key +
                 R"(}, "action": {"name": "Record"}}])");
        for (int i = 0; i < 4; ++i) raise(kTouchBegan);
        EXPECT_EQ(records.size(), c.held) << "times " << c.times;
    }
}

TEST_F(RulesEngine, StartStopAndTerminateEventsMoveTheRulesState) {
    ConditionEvaluators* engine = engineOf(R"([{"condition": {"name": "OnEvent", "eventName": "kTouchBegan",
        "startEvents": ["kOnLevelBegin", "kOnGameEnd"], "stopEvents": ["kOnGameEnd", "kPromptVisible"],
        "terminateEvents": ["kOnLevelEnd"]}, "action": {"name": "Record"}}])");
    // The rule has start events and none has come yet, so this terminate event must pass without
    // effect; otherwise the rest of the test could record nothing.
    raise(kOnLevelEnd);
    EXPECT_FALSE(stateOf(engine, 0)->getIsTerminated()) << "a terminate event before the start does not terminate";
    raise(kTouchBegan);
    EXPECT_TRUE(records.empty()) << "not started yet";
    raise(kOnLevelBegin);
    raise(kTouchBegan);
    EXPECT_EQ(records.size(), 1u);
    // kOnGameEnd is both a stop and a start event. The stop is applied first and the start after
    // it; the reverse order would leave the rule stopped.
    raise(kOnGameEnd);  // stop, then start again: still started
    EXPECT_TRUE(stateOf(engine, 0)->getIsStarted());
    raise(kPromptVisible);
    EXPECT_FALSE(stateOf(engine, 0)->getIsStarted());
    raise(kTouchBegan);
    EXPECT_EQ(records.size(), 1u);
    // kPromptVisible stopped the rule, so it is started again here: only a started rule can be
    // terminated by the next event.
    raise(kOnLevelBegin);
    raise(kOnLevelEnd);
    EXPECT_TRUE(stateOf(engine, 0)->getIsTerminated());
    raise(kOnLevelBegin);
    raise(kTouchBegan);
    EXPECT_EQ(records.size(), 1u) << "a terminated rule never holds again";
}

TEST_F(RulesEngine, WithoutStartEventsTheFirstEventStartsARuleThatHoldsInThatPass) {
    engineOf(R"([{"condition": {"name": "OnEvent", "eventName": "kCollectConsumable"},
                  "action": {"name": "Record"}}])");
    raise(kCollectConsumable);
    // Rule 0 on event 10, kCollectConsumable: one event both starts the rule and is tested against
    // it.
    EXPECT_EQ(trace(), std::vector<std::string>{"0:10"});
}

TEST_F(RulesEngine, FollowUpPassesRunAfterThePassDepthFirstWithTheSameData) {
    // Rule 3 listens for two events, kOnLevelEnd by eventName and kTouchBegan by gameEvents, so
    // its two records show which follow-up ran first. Going breadth first would give "3:4" before
    // "3:8".
    engineOf(R"([
        {"condition": {"name": "OnEvent", "eventName": "kOnLevelBegin", "raiseEvent": "kOnGameEnd"}, "action": {"name": "Record"}},
        {"condition": {"name": "OnEvent", "eventName": "kOnLevelBegin", "raiseEvent": "kOnLevelEnd"}, "action": {"name": "Record"}},
        {"condition": {"name": "OnEvent", "eventName": "kOnGameEnd", "raiseEvent": "kTouchBegan"}, "action": {"name": "Record"}},
        {"condition": {"name": "OnEvent", "eventName": "kOnLevelEnd", "gameEvents": ["kTouchBegan"]}, "action": {"name": "Record"}}
    ])");
    RefPtr<BoxedString> data(BoxedString::create("the data of the first pass"));
    raise(kOnLevelBegin, data.get());
    // Both rules of the first pass, then kOnGameEnd and its own follow-up
    // kTouchBegan, then kOnLevelEnd.
    EXPECT_EQ(trace(), (std::vector<std::string>{"0:3", "1:3", "2:2", "3:8", "3:4"}));
    // Compares pointers: the follow-up passes must carry the very same object, not an equal
    // string.
    for (const leveltest::Record& r : records) EXPECT_EQ(r.data.get(), data.get());
}

TEST_F(RulesEngine, ASuccessWithoutRaiseEventIsFollowedByAPassOfEventZero) {
    // Rule 1 names no event and so matches event 0. Its own success has no raiseEvent either and
    // would bring on another pass of event 0, which it would match again; "times": 1 ends that
    // chain after one record.
    engineOf(R"([
        {"condition": {"name": "OnEvent", "eventName": "kOnLevelBegin"}, "action": {"name": "Record"}},
        {"condition": {"name": "OnEvent", "times": 1}, "action": {"name": "Record"}}
    ])");
    raise(kOnLevelBegin);
    EXPECT_EQ(trace(), (std::vector<std::string>{"0:3", "1:0"}));
}

TEST_F(RulesEngine, AnExecutorsEventRunsANestedPassBeforeTheOuterPassGoesOn) {
    ConditionEvaluators* engine = engineOf(R"([
        {"condition": {"name": "OnEvent", "eventName": "kOnLevelBegin", "times": 1}, "action": {"name": "Raise"}},
        {"condition": {"name": "OnEvent", "eventName": "kOnLevelBegin", "gameEvents": ["kTouchBegan"]}, "action": {"name": "Record"}}
    ])");
    RefPtr<RaisingExecutor> raising(RaisingExecutor::create(kTouchBegan));
    // Done after engineOf, whose recordRules replaces only the executors of actions named
    // "Record"; "Raise" is left for this one.
    rule(engine, 0)->setExecutor(raising.get());
    raise(kOnLevelBegin);
    // Rule 1 sees kTouchBegan (8) while rule 0 is still executing, and only then kOnLevelBegin (3)
    // from the outer pass.
    EXPECT_EQ(trace(), (std::vector<std::string>{"1:8", "1:3"}));
}

TEST_F(RulesEngine, RulesRaisingEachOtherStopAtTheDepthLimitWithALogLine) {
    // The rule raises the event it listens for, so each success asks for one more pass. With one
    // record per pass, the count of records is the depth reached.
    engineOf(R"([{"condition": {"name": "OnEvent", "eventName": "kOnGameEnd", "raiseEvent": "kOnGameEnd"},
                  "action": {"name": "Record"}}])");
    clearLog();
    raise(kOnGameEnd);
    EXPECT_EQ(records.size(), static_cast<std::size_t>(ConditionEvaluators::kMaxPassDepth));
    EXPECT_TRUE(logged("passes nested 32 deep"));
    records.clear();
    // The same count again shows that the depth is back at its start after the cut-off; a depth
    // left over would give fewer records.
    raise(kOnGameEnd);
    EXPECT_EQ(records.size(), static_cast<std::size_t>(ConditionEvaluators::kMaxPassDepth)) << "the next event runs again";
}

TEST_F(RulesEngine, AConditionOfNoKnownKindNeverHolds) {
    // An unknown name, no name at all, and the plain condition. All three list the raised event,
    // so only their kind can keep them from holding.
    ConditionEvaluators* engine = engineOf(R"([
        {"condition": {"name": "Nonsense", "gameEvents": ["kOnLevelBegin"]}, "action": {"name": "Record"}},
        {"condition": {"gameEvents": ["kOnLevelBegin"]}, "action": {"name": "Record"}},
        {"condition": {"name": "BaseCondition", "gameEvents": ["kOnLevelBegin"]}, "action": {"name": "Record"}}
    ])");
    raise(kOnLevelBegin);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(rule(engine, 0)->getEvaluator(), nullptr);
    EXPECT_EQ(rule(engine, 1)->getEvaluator(), nullptr);
    EXPECT_NE(stateOf(engine, 2), nullptr) << "BaseCondition has the plain evaluator, whose test never holds";
}

TEST_F(RulesEngine, AnActionOfNoKnownKindRunsNothingButCountsAndRaisesItsEvent) {
    clearLog();
    // Rule 1 listens for the event that rule 0 raises, so it shows that rule 0 succeeded although
    // it has nothing to execute.
    ConditionEvaluators* engine = engineOf(R"([
        {"condition": {"name": "OnEvent", "eventName": "kOnLevelBegin", "raiseEvent": "kOnGameEnd", "times": 1},
         "action": {"name": "Nonsense"}},
        {"condition": {"name": "OnEvent", "eventName": "kOnGameEnd"}, "action": {"name": "Record"}}
    ])");
    EXPECT_EQ(rule(engine, 0)->getExecutor(), nullptr);
    EXPECT_TRUE(logged("no action executor named \"NonsenseExecutor\""));
    raise(kOnLevelBegin);
    raise(kOnLevelBegin);
    // Two raises but one record: rule 0 counted its first success, reached its one time and was
    // terminated.
    EXPECT_EQ(trace(), std::vector<std::string>{"1:2"});
    EXPECT_TRUE(stateOf(engine, 0)->getIsTerminated());
}

TEST_F(RulesEngine, AnEngineWithoutRulesDoesNothing) {
    // Null rules must still give an array, an empty one, so that callers can count it.
    ConditionEvaluators* empty = ConditionEvaluators::create()->initWithConditionActionPairs(nullptr);
    ASSERT_NE(empty->getEvaluatorExecutorPairs(), nullptr);
    EXPECT_EQ(empty->getEvaluatorExecutorPairs()->count(), 0u);
    // Called on the engine directly, as this engine is not set on the level.
    empty->executeActionsOnWithSceneWithData(kOnLevelBegin, level, nullptr);
}

TEST_F(RulesEngine, AConditionKeyOfTheWrongKindStopsTheBuilding) {
    struct Case {
        const char* rules;
    };
    // Each case spoils one key: a string for a number, a list for a name, an object among the
    // events, a string in a time range, and a position with one coordinate.
    for (const Case& c : {Case{R"([{"condition": {"name": "OnEvent", "times": "once"}, "action": {}}])"},
                          Case{R"([{"condition": {"name": ["OnEvent"]}, "action": {}}])"},
                          Case{R"([{"condition": {"name": "OnEvent", "startEvents": [{}]}, "action": {}}])"},
                          Case{R"([{"condition": {"name": "TimeDelay", "timeRange": ["2"]}, "action": {}}])"},
                          Case{R"([{"condition": {"name": "MinPosition", "position": [3]}, "action": {}}])"}}) {
        // Kept outside EXPECT_THROW: building the pairs must accept these rules, and the error
        // comes only when the engine reads the conditions.
        RefArray* rules = TessavonJson::buildConditionActionPairs(json::parse(c.rules));
        EXPECT_THROW(ConditionEvaluators::create()->initWithConditionActionPairs(rules), json::exception) << c.rules;
    }
}

}  // namespace
