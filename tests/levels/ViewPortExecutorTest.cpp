// The viewport executor: the view following a walking hero with eased
// steps, moves to a point that repeat every frame until there, the far
// moves layer by layer, and the bound on repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "app/TessavonJson.h"
#include "characters/SkeletonCharacter.h"
#include "engine/RefArray.h"
#include "levels/GameLevel.h"
#include "levels/executors/UpdateViewPortExecutor.h"
#include "levels/rules/ConditionEvaluatorActionExecutorPair.h"
#include "levels/rules/ConditionEvaluators.h"

namespace {

// Runs a staged level frame by frame and checks where the view stands, what the executor counts
// and how often it reports. Each test stages a level first, then installs its rules through follow
// or pointRule, which both end in viewRule; that call also fetches the executor the tests read. A
// following rule needs only ticks, while a point rule waits for its event. The view is the level's
// own position, so moving the view to the right lowers x.
class ViewPortExecutor : public LevelFixture {
protected:
    // Rule 0 moves the view and reports kPromptVisible; rule 1 records the reports.
    void viewRule(const std::string& condition, const std::string& extra = "") {
        // Both strings are pasted into the JSON as they are: condition has to be a whole object,
        // and extra has to open with a comma because it follows the raiseEvent member inside the
        // action.
        level_->setConditionEvaluators(ConditionEvaluators::create()->initWithConditionActionPairs(
            TessavonJson::buildConditionActionPairs(json::parse(
                R"([{"condition": )" + condition + R"(, "action": {"name": "UpdateViewPort", "raiseEvent": "kPromptVisible")" +
                extra + R"(}}, {"condition": {"name": "OnEvent", "eventName": "kPromptVisible"}, "action": {"name": "Record"}}])"))));
        recordRules(level_);
        // The pairs keep the order of the JSON array, so index 0 is the moving rule. The pointer
        // is borrowed from the level's evaluators and must be fetched again when other rules
        // replace them.
        executor = dynamic_cast<UpdateViewPortExecutor*>(
            level_->getConditionEvaluators()->getEvaluatorExecutorPairs()->atAs<ConditionEvaluatorActionExecutorPair>(0)->getExecutor());
        ASSERT_NE(executor, nullptr);
    }

    // With no extra the action names no point to go to, so the view is led by the hero's place and
    // movement.
    void follow() {
        viewRule(R"({"name": "ViewPort", "character": "Doze", "terminateEvent": "kStopUpdatingViewPort"})");
    }

    // A move to (x, y) of layer `layer`, started by kShowHelpingHand.
    void pointRule(float x, float y, int layer) {
        viewRule(R"({"name": "OnEvent", "eventName": "kShowHelpingHand", "times": 1})",
                 ", \"position\": [" + std::to_string(x) + ", " + std::to_string(y) + "], \"layerIndex\": " +
                     std::to_string(layer));
    }

    // Negated because the level is shifted against the layer: a layer lying at x = -500 comes into
    // view when the level stands at x = 500.
    PointF layerView(int index) {
        const PointF layer = level_->getLayerPositionForIndex(index);
        return PointF(-layer.x, -layer.y);
    }

    void showView(const PointF& view) { level_->updatePositionAnimateForce(view, false, true); }

    // One frame of the hero walking `dx` points along x.
    void walk(float dx) {
        // The root is moved by hand before the tick, so the update of that frame already sees the
        // new place. A dx of 0 would count as left.
        SkeletonCharacter* hero = level_->getHero();
        hero->setDirection(dx > 0 ? kDirectionRight : kDirectionLeft);
        hero->setIsMoving(true);
        SceneNode* root = hero->getRootNode();
        root->setPosition(PointF(root->getPositionX() + dx, root->getPositionY()));
        tick();
    }

    UpdateViewPortExecutor* executor = nullptr;
};

TEST_F(ViewPortExecutor, FollowsAHeroWalkingRightWithEasedStepsAlongXOnly) {
    stage("ThreeLayers", false);
    follow();
    showView(layerView(0));
    level_->getHero()->getRootNode()->setPosition(cellPoint(0, PointF(2, 1)));
    const float y = level_->getCurrentPosition().y;
    std::vector<float> steps;
    float previousX = level_->getCurrentPosition().x;
    for (int frame = 0; frame < 120; ++frame) {
        walk(4.0f);
        const PointF view = level_->getCurrentPosition();
        EXPECT_FLOAT_EQ(view.y, y) << "frame " << frame;
        steps.push_back(view.x - previousX);
        previousX = view.x;
    }
    EXPECT_EQ(executor->getLastDeltaY(), 0.0f);
    ASSERT_LT(steps[0], 0.0f) << "the view follows the hero to the right";
    EXPECT_GT(steps[0], -1.0f) << "the first step eases in";
    // Starts at 1 since each step is compared with the one before. The bound works out as 40 x 0.5
    // = 20, 8 % of it 1.6, times 1.5 = 2.4 points a frame; the 1e-3 absorbs float rounding.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_LE(steps[i], 0.0f) << "frame " << i;
        // At most 8 % of the fastest pace (40 x 0.5), a decrease 1.5 times that.
        EXPECT_LE(std::fabs(steps[i] - steps[i - 1]), 40 * 0.5f * 0.08f * 1.5f + 1e-3f)
            << "the step changes gently, frame " << i;
    }
    // The hero walks 4 points a frame to the right, so the accepted range from -6 to -2 is centred
    // on -4.
    EXPECT_LT(steps.back(), -2.0f) << "and grows while the hero keeps walking";
    EXPECT_GT(steps.back(), -6.0f) << "towards the hero's pace";
}

TEST_F(ViewPortExecutor, AReversalOfTheHerosDirectionTurnsTheStepAtOnce) {
    stage("ThreeLayers", false);
    follow();
    showView(layerView(0));
    level_->getHero()->getRootNode()->setPosition(cellPoint(0, PointF(3, 1)));
    for (int frame = 0; frame < 90; ++frame) walk(4.0f);
    const float before = executor->getLastDeltaX();
    ASSERT_LT(before, -1.0f);
    // Leaves the hero 360 - 300 = 60 points right of the start. From a last step of -4, say, a
    // change of at most 2.4 would give -1.6, still the old direction.
    walk(-300.0f);
    EXPECT_GT(executor->getLastDeltaX(), 0.0f) << "no slow-down through zero";
}

TEST_F(ViewPortExecutor, AViewAlreadyWhereTheHeroWantsItOnlyReports) {
    stage("ThreeLayers", false);
    follow();
    showView(layerView(0));
    level_->getHero()->getRootNode()->setPosition(cellPoint(0, PointF(0, 1)));
    // Two frames let the view settle before its place is noted and the records are emptied.
    tick(2);
    const PointF view = level_->getCurrentPosition();
    records.clear();
    tick(10);
    EXPECT_EQ(level_->getCurrentPosition(), view) << "the hero stands left of where the view would follow";
    EXPECT_EQ(records.size(), 10u) << "one report a frame";
}

TEST_F(ViewPortExecutor, APointMoveEasesThereAndStopsRepeatingWithinTolerance) {
    stage("ThreeLayers", false);
    showView(layerView(1));
    // 200 points to the left of layer 1's own view: a near move.
    pointRule(-200.0f, 0.0f, 1);
    const PointF v = level_->getViewPortCoordinatesFromLayerContentCoordinatesForLayer(PointF(-200, 0), 1);
    level_->raiseEventWithData(kShowHelpingHand, nullptr);
    int frames = 0;
    // Being within 2 points does not end the loop while an action is still running. The cap of 600
    // frames, 10 seconds at 60 a second, turns a move that never arrives into a failed check
    // instead of an endless loop.
    while (frames < 600 && (std::fabs(level_->getCurrentPosition().x - v.x) > 2.0f ||
                            level_->getNumberOfRunningActions() > 0)) {
        tick();
        ++frames;
    }
    EXPECT_LT(frames, 600);
    EXPECT_NEAR(level_->getCurrentPosition().x, v.x, 2.0f);
    // The count is kept after an arrival, so five more frames can show that it no longer grows.
    // Staying below 200 tells an arrival from a move that was given up.
    const int iterations = executor->getIterations();
    EXPECT_GT(iterations, 1);
    EXPECT_LT(iterations, 200);
    tick(5);
    EXPECT_EQ(executor->getIterations(), iterations) << "no repeat once there";
    EXPECT_FALSE(logged("Breaking because of iterations!"));
}

TEST_F(ViewPortExecutor, APointThatCannotBeReachedIsGivenUpPastTwoHundredRepeats) {
    stage("OneLayer", false);
    // One layer: the view is pinned to it, so a point to its right is never reached.
    pointRule(900.0f, 0.0f, 0);
    const PointF pinned = level_->getCurrentPosition();
    const PointF v = level_->getViewPortCoordinatesFromLayerContentCoordinatesForLayer(PointF(900, 0), 0);
    clearLog();
    level_->raiseEventWithData(kShowHelpingHand, nullptr);
    // 195 frames stay below the bound of 200 and the 10 after them pass it, which brackets the
    // moment of giving up without fixing the exact frame.
    tick(195);
    EXPECT_FALSE(logged("Breaking because of iterations!"));
    EXPECT_EQ(level_->getCurrentPosition(), pinned);
    EXPECT_GE(records.size(), 190u) << "every repeat reports";
    tick(10);
    EXPECT_TRUE(logged("Breaking because of iterations!"));
    EXPECT_EQ(executor->getIterations(), 0);
    // Waits out the timed move, which goes past the limit that held the repeats and ends exactly
    // on the target, hence the comparison without a tolerance.
    advance(3.1f);
    EXPECT_EQ(level_->getCurrentPosition(), v) << "one timed move takes the view there";
}

TEST_F(ViewPortExecutor, AFarTargetInALayerBeforeStepsBackLayerByLayerThenGlides) {
    stage("ThreeLayers", false);
    const float w = kPhoneWidth;
    // Counted from layer 2's own x, the view starts at -0.3 w, stops at 0 and at w, and ends at
    // 1.5 w.
    showView(PointF(layerView(2).x - 0.3f * w, layerView(2).y));
    // 1.8 screens to the left, half a screen into layer 0: the view steps to
    // layer 2's own place, then to layer 1's, then glides.
    pointRule(-0.5f * w, 0.0f, 0);
    const PointF target = level_->getViewPortCoordinatesFromLayerContentCoordinatesForLayer(PointF(-0.5f * w, 0), 0);
    level_->raiseEventWithData(kShowHelpingHand, nullptr);
    // Checked before any tick: the far move starts inside the call that raises the event.
    EXPECT_NE(level_->getCurrentViewPortAction(), nullptr);
    // The frame at which the view passes each stop, in order.
    std::vector<float> stops = {layerView(2).x, layerView(1).x, target.x};
    std::vector<int> reached;
    std::vector<float> path;
    for (int frame = 1; frame <= 300 && reached.size() < stops.size(); ++frame) {
        tick();
        path.push_back(level_->getCurrentPosition().x);
        // Only the next missing stop is compared, so the stops count in their order and at most
        // one is noted per frame.
        if (std::fabs(path.back() - stops[reached.size()]) < 0.5f) reached.push_back(frame);
    }
    ASSERT_EQ(reached.size(), 3u);
    EXPECT_NEAR(reached[0], 45, 1) << "0.75 s to layer 2's own place";
    EXPECT_NEAR(reached[1], 90, 1) << "0.75 s more to layer 1's";
    EXPECT_NEAR(reached[2], 210, 2) << "then the 2 s glide";
    // path[0] holds frame 1, so frame n is at index n - 1. With layer 1 reached at frame 90 this
    // reads frame 150, the middle of the 120-frame glide, where an even pace would have covered
    // only 0.5 of the way.
    const float halfway = path[static_cast<std::size_t>(reached[1] + 60 - 1)];
    EXPECT_GT(halfway - layerView(1).x, 0.6f * (target.x - layerView(1).x)) << "the glide eases out";
    tick(5);
    EXPECT_EQ(level_->getCurrentViewPortAction(), nullptr);
    tick(10);
    EXPECT_NEAR(level_->getCurrentPosition().x, target.x, 0.5f) << "and the view stays there";
}

TEST_F(ViewPortExecutor, AFarTargetInALayerAfterMakesNoMoveButStillReports) {
    stage("ThreeLayers", false);
    const float w = kPhoneWidth;
    const PointF start(layerView(0).x - 0.5f * w, layerView(0).y);
    showView(start);
    // 0.8 screens to the right, into layer 1.
    pointRule(-0.3f * w, 0.0f, 1);
    records.clear();
    level_->raiseEventWithData(kShowHelpingHand, nullptr);
    EXPECT_EQ(level_->getCurrentViewPortAction(), nullptr);
    tick(30);
    EXPECT_EQ(level_->getCurrentPosition(), start);
    EXPECT_GE(records.size(), 30u);
}

TEST_F(ViewPortExecutor, WhileAFarMoveRunsNoUpdateReportsAndADragStopsIt) {
    stage("ThreeLayers", false);
    follow();
    showView(layerView(2));
    // The hero stands in layer 0: two screens away.
    level_->getHero()->getRootNode()->setPosition(cellPoint(0, PointF(2, 1)));
    tick();
    ASSERT_NE(level_->getCurrentViewPortAction(), nullptr);
    // Emptied after the frame that started the move, so that only frames during the move are
    // judged.
    records.clear();
    tick(20);
    EXPECT_TRUE(records.empty());
    touchBegan(1, PointF(600, 400));
    touchMoved(1, PointF(640, 400));
    // Read while the finger is still down: the drag itself ends the move, not the release.
    EXPECT_EQ(level_->getCurrentViewPortAction(), nullptr);
    touchEnded(1, PointF(640, 400));
}

}  // namespace
