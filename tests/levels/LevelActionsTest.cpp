// A rule's action as a level file holds it: the record made from its
// "name", the keys each kind reads, the executor it names, and the base
// executor's wait.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "LevelFixture.h"
#include "support/EngineFixture.h"
#include "app/TessavonJson.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/SceneDirector.h"
#include "levels/GameLevel.h"
#include "levels/TessavonFactory.h"
#include "levels/actions/BaseAction.h"
#include "levels/actions/ChangeMusicAction.h"
#include "levels/actions/DestroyLayerAction.h"
#include "levels/actions/DialogAction.h"
#include "levels/actions/HighlightConsumableAction.h"
#include "levels/actions/InitializeLayerAction.h"
#include "levels/actions/RunAwayAction.h"
#include "levels/actions/UpdateOriginAction.h"
#include "levels/actions/UpdateViewPortAction.h"
#include "levels/executors/BaseActionExecutor.h"
#include "levels/rules/ConditionActionPair.h"

namespace {

// Checks a rule's action from its JSON text to the moment it runs. The tests build rules through
// ruleOf, which parses the text and populates the records, then compare the record's exact type,
// its values and the executor name it builds. TessavonFactory is tested apart from that, on plain
// name strings. The wait is tested on a staged level, where TimedExecutor stands in for a real
// executor and notes the director's clock when execute reaches it.
class LevelActions : public EngineFixture {};

// The rule of a JSON text, its condition and action records built.
ConditionActionPair* ruleOf(const std::string& action) {
    // The action is pasted in as raw JSON, so it must be the text of a whole object, such as
    // {"name": "Dialog"}. The condition is the same for every rule here.
    ConditionActionPair* rule = ConditionActionPair::create()->initWithStringError(
        json::parse(R"({"condition": {"name": "OnEvent"}, "action": )" + action + "}"));
    rule->populateCorrectConditionAction();
    return rule;
}

std::string text(BoxedString* value) { return value != nullptr ? value->text() : "<none>"; }
// The -99 for a null pointer cannot be mistaken for -1, the value of an absent number.
int number(BoxedInteger* value) { return value != nullptr ? value->getValue() : -99; }

TEST_F(LevelActions, EachNameMakesItsKindAndReadsItsKeys) {
    struct Case {
        const char* action;
        const std::type_info& kind;
        std::string executor;
        int afterDelay;
        std::string raiseEvent;
    };
    // Rows without afterDelay or raiseEvent expect -1 and "null". A fractional delay loses its
    // fraction: 2.7 is read as 2. FireShot has no record of its own, so it stays a plain
    // BaseAction, yet its name still gives FireShotExecutor. With no name at all, "null" takes its
    // place and the result is nullExecutor.
    const std::vector<Case> cases = {
        {R"({"name": "Dialog"})", typeid(DialogAction), "DialogExecutor", -1, "null"},
        {R"({"name": "Dialog", "afterDelay": 2.7, "raiseEvent": "kShowHelpingHand"})", typeid(DialogAction),
         "DialogExecutor", 2, "kShowHelpingHand"},
        {R"({"name": "ChangeMusic", "music": "a.aac"})", typeid(ChangeMusicAction), "ChangeMusicExecutor", -1, "null"},
        {R"({"name": "DestroyLayer", "index": 2})", typeid(DestroyLayerAction), "DestroyLayerExecutor", -1, "null"},
        {R"({"name": "InitializeLayer", "index": 1})", typeid(InitializeLayerAction), "InitializeLayerExecutor", -1, "null"},
        {R"({"name": "UpdateViewPort", "position": [3, 4.5], "layerIndex": 1})", typeid(UpdateViewPortAction),
         "UpdateViewPortExecutor", -1, "null"},
        {R"({"name": "UpdateOrigin"})", typeid(UpdateOriginAction), "UpdateOriginExecutor", -1, "null"},
        {R"({"name": "RunAway", "character": "Buddy", "position": [1, 2]})", typeid(RunAwayAction), "RunAwayExecutor", -1,
         "null"},
        {R"({"name": "HighlightConsumable", "position": [0, 0]})", typeid(HighlightConsumableAction),
         "HighlightConsumableExecutor", -1, "null"},
        {R"({"name": "FireShot", "afterDelay": 0})", typeid(BaseAction), "FireShotExecutor", 0, "null"},
        {R"({"afterDelay": -1})", typeid(BaseAction), "nullExecutor", -1, "null"},
    };
    for (const Case& c : cases) {
        BaseAction* action = ruleOf(c.action)->getAction();
        // Stops the test here, because typeid on a dereferenced null pointer would throw.
        ASSERT_NE(action, nullptr) << c.action;
        // Compares the exact dynamic type, so a plain BaseAction fails where a more specific
        // record is expected.
        EXPECT_EQ(typeid(*action), c.kind) << c.action;
        EXPECT_EQ(text(action->buildExecutorName()), c.executor) << c.action;
        EXPECT_EQ(number(action->getAfterDelay()), c.afterDelay) << c.action;
        EXPECT_EQ(text(action->getRaiseEvent()), c.raiseEvent) << c.action;
    }
}

TEST_F(LevelActions, TheKindsKeepTheirOwnValuesAndNullOrMinusOneWhenAbsent) {
    auto* dialog = dynamic_cast<DialogAction*>(ruleOf(R"({"name": "Dialog", "text": "Hello", "voice": "v.aac"})")->getAction());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(dialog->getText()), "Hello");
    EXPECT_EQ(text(dialog->getVoice()), "v.aac");
    auto* silent = dynamic_cast<DialogAction*>(ruleOf(R"({"name": "Dialog"})")->getAction());
    EXPECT_EQ(text(silent->getText()), "null");
    EXPECT_EQ(text(silent->getVoice()), "null");

    EXPECT_EQ(text(dynamic_cast<ChangeMusicAction*>(ruleOf(R"({"name": "ChangeMusic", "music": "m.aac"})")->getAction())
                       ->getMusic()),
              "m.aac");
    EXPECT_EQ(number(dynamic_cast<DestroyLayerAction*>(ruleOf(R"({"name": "DestroyLayer"})")->getAction())->getIndex()), -1);

    auto* view = dynamic_cast<UpdateViewPortAction*>(
        ruleOf(R"({"name": "UpdateViewPort", "position": [3, 4.5], "layerIndex": 1})")->getAction());
    ASSERT_NE(view, nullptr);
    // The count is settled before the elements are read by index.
    ASSERT_EQ(view->getPosition()->count(), 2u);
    EXPECT_FLOAT_EQ(view->getPosition()->atAs<BoxedFloat>(0)->getValue(), 3.0f);
    EXPECT_FLOAT_EQ(view->getPosition()->atAs<BoxedFloat>(1)->getValue(), 4.5f);
    EXPECT_EQ(number(view->getLayerIndex()), 1);
    // An absent position gives an empty array, not a null one, so its count can be read without a
    // null check.
    auto* follow = dynamic_cast<UpdateViewPortAction*>(ruleOf(R"({"name": "UpdateViewPort"})")->getAction());
    EXPECT_TRUE(follow->getPosition()->empty());
    EXPECT_EQ(number(follow->getLayerIndex()), -1);

    auto* run = dynamic_cast<RunAwayAction*>(ruleOf(R"({"name": "RunAway", "character": "Buddy", "position": [1, 2]})")->getAction());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(text(run->getCharacter()), "Buddy");
    EXPECT_EQ(run->getPosition()->count(), 2u);
    EXPECT_EQ(number(run->getLayerIndex()), -1);
}

// Each text is valid JSON; the exception comes from a value of the wrong type or length. The
// quoted "2" is not converted to a number, and a position with one element fails on the missing
// second one, although leaving position out altogether is accepted.
TEST_F(LevelActions, KeysOfTheWrongShapeFailWhileTheRulesAreBuilt) {
    EXPECT_THROW(ruleOf(R"({"name": "DestroyLayer", "index": "2"})"), json::invalid_type_cast);
    EXPECT_THROW(ruleOf(R"({"name": "Dialog", "afterDelay": "soon"})"), json::invalid_type_cast);
    EXPECT_THROW(ruleOf(R"({"name": "UpdateViewPort", "position": [1]})"), json::invalid_index);
    EXPECT_THROW(ruleOf(R"({"name": "RunAway", "position": [2]})"), json::invalid_index);
}

TEST_F(LevelActions, EveryExecutorNameMakesItsExecutorAndNamesMatchExactly) {
    for (const char* name :
         {"BaseActionExecutor", "AddLavaExecutor", "BackgroundLightChangeExecutor", "ChangeMusicExecutor",
          "CollectConsumableExecutor", "DestroyLayerExecutor", "DestroyPreviousLayersExecutor", "EndGameIfRequiredExecutor",
          "FireShotExecutor", "FireStingExecutor", "HelpingHandExecutor", "HighlightConsumableExecutor",
          "InitializeGameExecutor", "InitializeLayerExecutor", "InitializeNextLayersExecutor", "PromptVisibleExecutor",
          "RemoveLavaExecutor", "RemovePowerUpExecutor", "RunAwayExecutor", "SpawnConsumableExecutor",
          "SpawnPowerUpExecutor", "StartGameExecutor", "TouchExecutor", "UpdateLifeExecutor", "UpdateLightingExecutor",
          "UpdateOriginExecutor", "UpdateViewPortExecutor", "DialogExecutor"}) {
        EXPECT_NE(TessavonFactory::createActionExecutorInstance(BoxedString::create(name)), nullptr) << name;
    }
    // Case, the full suffix and trailing spaces all count. An unmatched name gives null, and that
    // includes nullExecutor, the name an action without a name builds.
    for (const char* name : {"dialogExecutor", "Dialog", "nullExecutor", "TouchExecutor "})
        EXPECT_EQ(TessavonFactory::createActionExecutorInstance(BoxedString::create(name)), nullptr) << name;
}

// Notes when its rule's action ran.
class TimedExecutor : public BaseActionExecutor {
public:
    // The result is autoreleased, so a test that advances time holds it in a RefPtr.
    static TimedExecutor* create() { return makeAutoreleased<TimedExecutor>(); }
    // Replaces the action's effect and leaves the base class's execute, with its wait, as the code
    // under test. The clock is turned from microseconds into seconds.
    void actualExecuteAction() override {
        ran.push_back(SceneDirector::getInstance()->getTotalTimeMicros() / 1e6);
    }
    // One entry for each run: the size tells how often the action ran, the value when.
    std::vector<double> ran;
};

class BaseExecutorWait : public LevelFixture {};

TEST_F(BaseExecutorWait, AnAfterDelayOfAtLeastOneWaitsOnTheLevelAndLessActsAtOnce) {
    stage("OneLayer", false);
    struct Case {
        const char* action;
        double wait;
    };
    for (const Case& c : {Case{R"({"name": "BaseAction"})", 0.0}, Case{R"({"name": "BaseAction", "afterDelay": 0})", 0.0},
                          Case{R"({"name": "BaseAction", "afterDelay": 2.7})", 2.0}}) {
        // A new executor for each case, so ran starts empty and its size counts this case alone.
        RefPtr<TimedExecutor> executor(TimedExecutor::create());
        RefPtr<ConditionActionPair> rule(ruleOf(c.action));
        // Read before execute, so that the difference is the whole wait.
        const double start = director()->getTotalTimeMicros() / 1e6;
        executor->execute(kOnLevelBegin, level_, nullptr, rule.get(), nullptr);
        // An exact comparison is enough, as wait holds the literal from the table.
        if (c.wait == 0.0) {
            ASSERT_EQ(executor->ran.size(), 1u) << c.action << ": at once";
            continue;
        }
        EXPECT_TRUE(executor->ran.empty()) << c.action;
        // 2.1 seconds is past the truncated delay of 2 but short of 2.7, so an action that kept
        // its fraction would not have run yet.
        advance(2.1f);
        ASSERT_EQ(executor->ran.size(), 1u) << c.action;
        // The tolerance is about 0.033 seconds, room for the time steps in which the clock moves.
        EXPECT_NEAR(executor->ran[0] - start, c.wait, 2.0 / 60) << c.action;
    }
}

// The test's own RefPtr keeps the executor alive, so ran can still be read once the level has been
// removed.
TEST_F(BaseExecutorWait, AWaitingActionGoesWithItsLevel) {
    stage("OneLayer", false);
    RefPtr<TimedExecutor> executor(TimedExecutor::create());
    RefPtr<ConditionActionPair> rule(ruleOf(R"({"name": "BaseAction", "afterDelay": 1})"));
    executor->execute(kOnLevelBegin, level_, nullptr, rule.get(), nullptr);
    level_->removeFromParent(true);
    // Half a second beyond the delay of 1, so a wait that outlived the level would have shown up
    // in ran.
    advance(1.5f);
    EXPECT_TRUE(executor->ran.empty());
}

}  // namespace
