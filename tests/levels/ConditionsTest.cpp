// The kinds of rule condition on a running level: time delays, taps,
// position limits, position changes, the view-port follow and the
// cannot-proceed test, each read from a rule as a level file holds it.
#include <gtest/gtest.h>

#include <string>

#include "LevelFixture.h"
#include "app/RefVec2.h"
#include "app/TessavonJson.h"
#include "board/grid/LandGrid.h"
#include "board/GameLevelLayer.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "levels/GameLevel.h"
#include "levels/evaluators/CannotProceedEvaluator.h"
#include "levels/evaluators/PositionConditionEvaluationResponse.h"
#include "levels/evaluators/ViewPortEvaluationResponse.h"
#include "levels/layers/StoryLayer.h"
#include "levels/rules/ConditionEvaluators.h"
#include "levels/rules/ConditionEvaluatorActionExecutorPair.h"

namespace {

// Each test stages a level, swaps its rules for a single condition paired with a recording action,
// then raises events or lets frames pass and looks at what was recorded. stage comes first because
// it supplies level_, and `rules` comes next because it puts the recorders in place. `records`
// gathers what held across rule sets, so a test that changes rules or wants a fresh count clears
// it itself. lastResponse reads the answer the condition gave to the action.
class Conditions : public LevelFixture {
protected:
    // The level's rules replaced by these (a JSON array), recording.
    void rules(const std::string& text) {
        level_->setConditionEvaluators(ConditionEvaluators::create()->initWithConditionActionPairs(
            TessavonJson::buildConditionActionPairs(json::parse(text))));
        // Has to follow the swap: the recorders sit in the level's current pairs, where
        // lastResponse looks for them, and the old pairs are gone.
        recordRules(level_);
    }

    double seconds() const { return director()->getTotalTimeMicros() / 1e6; }

    // The engine time of the first record, ticking at most `limit` seconds.
    double secondsUntilRecorded(double limit) {
        // `records` has to be empty beforehand, or the loop ends at once with a time of 0. When
        // nothing holds within the limit the answer is -1, which fails the callers' lower bounds.
        const double start = seconds();
        while (records.empty() && seconds() - start < limit) tick();
        return records.empty() ? -1.0 : seconds() - start;
    }

    // Looks at the first rule only. The answer is null when nothing was recorded or the response
    // is of another type, and the pointer is good only as long as the recorder keeps its list.
    template <class Response>
    Response* lastResponse() {
        auto* recorder = dynamic_cast<leveltest::RecordingExecutor*>(
            level_->getConditionEvaluators()->getEvaluatorExecutorPairs()->atAs<ConditionEvaluatorActionExecutorPair>(0)->getExecutor());
        return recorder != nullptr && !recorder->responses.empty()
                   ? dynamic_cast<Response*>(recorder->responses.back().get())
                   : nullptr;
    }

    // Candies stay in the layer's list and only their icons are hidden, which the level takes as
    // eaten. The index has to be that of a walking layer, as the cast is used without a test.
    void hideCandiesOf(int layer) {
        auto* walking = dynamic_cast<StoryLayer*>(level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase + layer));
        for (RefCounted* entry : *walking->getFloatingSprites()) {
            if (auto* candy = dynamic_cast<BaseConsumable*>(entry)) candy->getIconSprite()->setVisible(false);
        }
    }
};

TEST_F(Conditions, ATimeDelayOfTwoSecondsHoldsOnTheFirstFrameAfterTwoSeconds) {
    stage("ThreeLayers", false);
    rules(R"([{"condition": {"name": "TimeDelay", "timeRange": [2, 2], "startEvents": ["kOnLevelBegin"]},
               "action": {"name": "Record"}}])");
    level_->raiseEventWithData(kOnLevelBegin, nullptr);
    const double held = secondsUntilRecorded(4.0);
    EXPECT_GE(held, 2.0);
    // One and a half frames, 0.025 s, of slack: the wait is noticed on a frame, so it may end
    // slightly after 2 s but not a whole extra frame late.
    EXPECT_LT(held, 2.0 + 1.5 / 60.0);
    level_->raiseEventWithData(kOnLevelBegin, nullptr);
    advance(3.0f);
    EXPECT_EQ(records.size(), 1u) << "the event-0 pass after it terminated it (no terminateEvent)";
}

TEST_F(Conditions, ATimeDelayWaitsAWholeNumberOfSecondsBetweenItsTwoEnds) {
    stage("ThreeLayers", false);
    // The wait can differ from run to run, so the range is tried four times with fresh rules.
    for (int round = 0; round < 4; ++round) {
        records.clear();
        // The ends are given as [5, 2], larger first, and still mean 2 to 5 seconds.
        rules(R"([{"condition": {"name": "TimeDelay", "timeRange": [5, 2], "startEvents": ["kOnLevelBegin"]},
                   "action": {"name": "Record"}}])");
        level_->raiseEventWithData(kOnLevelBegin, nullptr);
        const double held = secondsUntilRecorded(6.0);
        // A wait seen after 3.016 s counts as 3 whole seconds, with 0.016 s left over for the
        // frame check below.
        const double whole = std::floor(held);
        EXPECT_GE(whole, 2.0);
        EXPECT_LE(whole, 5.0);
        EXPECT_LT(held - whole, 1.5 / 60.0) << "held " << held;
    }
}

TEST_F(Conditions, ATimeDelayWithoutStartEventsOrWithoutTwoEndsNeverWaits) {
    stage("ThreeLayers", false);
    // The first condition lacks start events, the second has one number instead of two, although
    // its start event comes with every frame.
    for (const char* condition : {R"({"name": "TimeDelay", "timeRange": [1, 1]})",
                                  R"({"name": "TimeDelay", "timeRange": [1], "startEvents": ["kScheduleUpdate"]})"}) {
        records.clear();
        // Cleared in each round, so the line looked for after the loop can only come from the
        // second condition.
        clearLog();
        rules(std::string(R"([{"condition": )") + condition + R"(, "action": {"name": "Record"}}])");
        level_->raiseEventWithData(kOnLevelBegin, nullptr);
        advance(3.0f);
        EXPECT_TRUE(records.empty()) << condition;
    }
    EXPECT_TRUE(logged("TimeDelay rule without two numbers in \"timeRange\" never waits"));
}

TEST_F(Conditions, ATimeDelayIsTerminatedEvenBeforeItsStart) {
    stage("ThreeLayers", false);
    rules(R"([{"condition": {"name": "TimeDelay", "timeRange": [1, 1], "startEvents": ["kOnLevelBegin"],
               "terminateEvent": "kOnLevelEnd"}, "action": {"name": "Record"}}])");
    // The end event comes before the begin event, so the begin finds a rule that is already over
    // and starts no wait.
    level_->raiseEventWithData(kOnLevelEnd, nullptr);
    level_->raiseEventWithData(kOnLevelBegin, nullptr);
    advance(2.0f);
    EXPECT_TRUE(records.empty());
}

TEST_F(Conditions, AStopEventDisarmsTheWaitButAnEarlierWaitStillEndsAtItsOwnTime) {
    stage("ThreeLayers", false);
    rules(R"([{"condition": {"name": "TimeDelay", "timeRange": [2, 2], "startEvents": ["kOnLevelBegin"],
               "stopEvents": ["kTouchBegan"]}, "action": {"name": "Record"}}])");
    level_->raiseEventWithData(kOnLevelBegin, nullptr);
    advance(1.0f);
    level_->raiseEventWithData(kTouchBegan, nullptr);
    // 2.5 s have now passed since the begin event, beyond the 2 s wait, so an effect of the
    // stopped wait would have shown.
    advance(1.5f);
    EXPECT_TRUE(records.empty()) << "the stopped wait ended without holding";

    level_->raiseEventWithData(kOnLevelBegin, nullptr);  // a wait ending 2 s from now
    advance(0.5f);
    level_->raiseEventWithData(kTouchBegan, nullptr);
    level_->raiseEventWithData(kOnLevelBegin, nullptr);  // a newer wait ending 2 s from now
    // The first wait is not cancelled: it makes the rule hold 1.5 s from now.
    const double held = secondsUntilRecorded(3.0);
    EXPECT_GE(held, 1.5);
    // The upper bound tells the two waits apart: the first has 1.5 s left at this point, the newer
    // one the full 2 s.
    EXPECT_LT(held, 1.6);
}

TEST_F(Conditions, ATapHoldsOnLandOrOffItWithTheTappedLevelCell) {
    stage("ThreeLayers", false);
    rules(R"([{"condition": {"name": "Touch"}, "action": {"name": "Record"}}])");
    level_->setPosition(PointF(2 * kPhoneWidth, 0));  // the first walking layer in view
    LandGrid* land = level_->getLand();
    struct Case {
        const char* name;
        PointF screenPoint;
        bool onLand;
        PointF levelCell;
    };
    const PointF onCell = land->grid2ContentPoint(2, 0);
    // Level cells count from the last layer, which lies at the origin. With six columns a layer,
    // column 2 of the first of three layers is 2 - 12 = -10. The second case takes off the two
    // window widths of scrolling before it converts the point.
    for (const Case& c : {Case{"on the land", PointF(onCell.x, onCell.y + 5), true, PointF(-10, 0)},
                          Case{"off the land", PointF(onCell.x, kPhoneHeight - 10), false,
                               land->content2GridCoordY(onCell.x - 2 * kPhoneWidth, kPhoneHeight - 10)}}) {
        records.clear();
        level_->raiseEventWithData(kTouchBegan, RefVec2::create(c.screenPoint));
        ASSERT_EQ(records.size(), 1u) << c.name;
        auto* response = lastResponse<PositionConditionEvaluationResponse>();
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->getIsTouchOnLand(), c.onLand) << c.name;
        EXPECT_EQ(response->getPosition(), c.levelCell) << c.name;
    }
    records.clear();
    level_->raiseEventWithData(kTouchBegan, nullptr);
    EXPECT_TRUE(records.empty()) << "a tap without a point";
}

TEST_F(Conditions, PositionLimitsCompareTheCharactersCellOnItsLayer) {
    stage("ThreeLayers", false);
    SkeletonCharacter* hero = level_->getHero();
    ASSERT_NE(hero, nullptr);
    // All the cases are measured against this cell, (3, 2) on layer 0.
    hero->setPosition(cellPoint(0, PointF(3, 2)));
    struct Case {
        const char* kind;
        const char* where;
        bool holds;
    };
    // A limit equal to the hero's cell holds for both kinds. The same cell on layer 1 does not,
    // nor does (-9, 2), the hero's cell counted over the whole level, when no layer is named.
    for (const Case& c : {Case{"MaxPosition", R"("position": [4, 2], "layerIndex": 0)", true},
                          Case{"MinPosition", R"("position": [4, 2], "layerIndex": 0)", false},
                          Case{"MinPosition", R"("position": [1, 1], "layerIndex": 0)", true},
                          Case{"MaxPosition", R"("position": [3, 2], "layerIndex": 0)", true},
                          Case{"MinPosition", R"("position": [3, 2], "layerIndex": 0)", true},
                          Case{"MaxPosition", R"("position": [3, 2], "layerIndex": 1)", false},
                          Case{"MaxPosition", R"("position": [-9, 2])", false}}) {
        records.clear();
        rules(std::string(R"([{"condition": {"name": ")") + c.kind + R"(", "character": "Doze", )" + c.where +
              R"(}, "action": {"name": "Record"}}])");
        level_->raiseEventWithData(kPositionChanged, nullptr);
        EXPECT_EQ(records.size(), c.holds ? 1u : 0u) << c.kind << " " << c.where;
        if (c.holds) {
            auto* response = lastResponse<PositionConditionEvaluationResponse>();
            // The rule names a cell on a layer, but the response gives the level cell: 3 - 12 =
            // -9.
            EXPECT_EQ(response->getPosition(), PointF(-9, 2));
            EXPECT_EQ(response->getDirection(), kDirectionNone);
            // The event carries no data, so the time step falls back to one frame.
            EXPECT_FLOAT_EQ(response->getT(), 1.0f / 60.0f);
        }
    }
    records.clear();
    rules(R"([{"condition": {"name": "MaxPosition", "character": "Nobody", "position": [9, 9], "layerIndex": 0},
               "action": {"name": "Record"}}])");
    level_->raiseEventWithData(kPositionChanged, nullptr);
    EXPECT_TRUE(records.empty()) << "a character the level does not have";
}

TEST_F(Conditions, APositionChangeHoldsWhenTheCharacterHasMovedSinceTheLastTest) {
    stage("ThreeLayers", false);
    SkeletonCharacter* hero = level_->getHero();
    // The terminate event is what keeps this rule going after its first success; the second half
    // of the test leaves it out.
    rules(R"([{"condition": {"name": "PositionChanged", "character": "Doze", "terminateEvent": "kOnLevelEnd"},
               "action": {"name": "Record"}}])");
    level_->raiseEventWithData(kScheduleUpdate, nullptr);
    EXPECT_EQ(records.size(), 1u) << "the first test compares with (0, 0)";
    EXPECT_EQ(lastResponse<PositionConditionEvaluationResponse>()->getPosition(), hero->getPosition());
    level_->raiseEventWithData(kScheduleUpdate, nullptr);
    EXPECT_EQ(records.size(), 1u);
    // One point is enough to count as a move.
    hero->setPosition(PointF(hero->getPosition().x + 1, hero->getPosition().y));
    level_->raiseEventWithData(kScheduleUpdate, nullptr);
    EXPECT_EQ(records.size(), 2u);

    // Without a terminate event the rule ends in the event-0 pass after its first success.
    records.clear();
    rules(R"([{"condition": {"name": "PositionChanged", "character": "Doze"}, "action": {"name": "Record"}}])");
    level_->raiseEventWithData(kScheduleUpdate, nullptr);
    hero->setPosition(PointF(hero->getPosition().x + 1, hero->getPosition().y));
    level_->raiseEventWithData(kScheduleUpdate, nullptr);
    // The second move adds nothing, because the rule was over by then.
    EXPECT_EQ(records.size(), 1u);
}

TEST_F(Conditions, TheViewFollowsACharacterOnlyWhileTheLearnerIsNotDragging) {
    stage("ThreeLayers", false);
    rules(R"([{"condition": {"name": "ViewPort", "character": "Doze", "terminateEvent": "kOnLevelEnd"},
               "action": {"name": "Record"}}])");
    tick(3);
    EXPECT_EQ(records.size(), 3u) << "one per frame";
    auto* response = lastResponse<ViewPortEvaluationResponse>();
    ASSERT_NE(response, nullptr);
    EXPECT_FLOAT_EQ(response->getT(), 1.0f / 60.0f) << "a frame's BoxedFloat is not a time step";
    EXPECT_EQ(response->getPosition(), level_->getHero()->getPosition());
    // A BoxedDouble is taken as the time step, where the frame's own data left the default of
    // 1/60.
    level_->raiseEventWithData(kScheduleUpdate, BoxedDouble::create(0.5));
    EXPECT_FLOAT_EQ(lastResponse<ViewPortEvaluationResponse>()->getT(), 0.5f);
    level_->setIsDragging(true);
    // Emptied after the drag flag is set, so what follows shows the drag alone suppressing the
    // condition.
    records.clear();
    tick(3);
    EXPECT_TRUE(records.empty());
}

TEST_F(Conditions, CannotProceedHoldsOnceThenReportsAfterItsRecheckWhenStillStuck) {
    stage("Friends", false);
    rules(R"([{"condition": {"name": "CannotProceed"}, "action": {"name": "Record"}}])");
    level_->raiseEventWithData(kScheduleUpdate, nullptr);
    EXPECT_TRUE(records.empty()) << "a correct candy is left";
    // With no candy left and a character in the way, the hero is stuck.
    hideCandiesOf(0);
    level_->raiseEventWithData(kScheduleUpdate, nullptr);
    level_->raiseEventWithData(kScheduleUpdate, nullptr);
    EXPECT_EQ(records.size(), 1u) << "it rests until its re-check";
    // Holding once does not set the level's flag; that waits for the re-check, which 1.1 s is long
    // enough to reach.
    EXPECT_FALSE(level_->getIsCannotProceedFurtherApplied());
    advance(1.1f);
    EXPECT_TRUE(level_->getIsCannotProceedFurtherApplied());
    EXPECT_GE(records.size(), 2u) << "after the re-check it holds again";
}

TEST_F(Conditions, TheRecheckReportsNothingWhenTheHeroIsNoLongerStuck) {
    stage("Friends", false);
    rules(R"([{"condition": {"name": "CannotProceed", "times": 1}, "action": {"name": "Record"}}])");
    hideCandiesOf(0);
    level_->raiseEventWithData(kScheduleUpdate, nullptr);
    ASSERT_EQ(records.size(), 1u);
    // The enemy goes before the re-check.
    level_->getCharacterByNameIgnoreDead(BoxedString::create("Buddy"), true)->setIsDead(true);
    advance(1.1f);
    EXPECT_FALSE(level_->getIsCannotProceedFurtherApplied());
}

TEST_F(Conditions, AHeroOnABoardCanAlwaysProceed) {
    stage("Friends", false);
    hideCandiesOf(0);
    SkeletonCharacter* hero = level_->getHero();
    EXPECT_TRUE(CannotProceedEvaluator::create()->actualCannotProceed(level_));
    // Nothing but the hero's place changes between the two answers: the candies stay hidden, and
    // layer 1 is a board.
    hero->setPosition(cellPoint(1, PointF(2, 2)));
    EXPECT_FALSE(CannotProceedEvaluator::create()->actualCannotProceed(level_));
}

}  // namespace
