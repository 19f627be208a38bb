// The toolkit's own timed actions, stepped frame by frame as the engine runs them.
#include <cstdlib>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "characters/SkeletonCharacter.h"
#include "engine/SceneNode.h"
#include "ui/actions/ActionMoveToNode.h"
#include "ui/actions/ActionMoveToWithBlock.h"
#include "ui/actions/ActionShake.h"
#include "ui/actions/TessavonFadeTo.h"
#include "UiFixture.h"

namespace {

// Runs shake, fade and move actions on nodes in a live scene and compares places, opacity and
// completion counts after a known number of frames. The usual path is nodeAt, then runAction, then
// tick or advance, with the expected values worked out from speed or duration and the frame
// length. Beyond the plain run to the end, the tests stop actions half way, move nodes or targets
// during a run, and let a character die in mid-jump. Random shakes are seeded, so a run can be
// repeated.
class TimedActions : public UiFixture {
protected:
    // Nodes made by successive calls share one scene, because sceneWith reuses the running scene.
    // The scene owns them.
    SceneNode* nodeAt(const PointF& position) {
        SceneNode* node = SceneNode::create();
        node->setPosition(position);
        sceneWith(node);
        return node;
    }
    // The engine clock's time after n frames, in seconds.
    double secondsAfter(int frames) const {
        return static_cast<double>(frames) * static_cast<double>(director()->getAnimationIntervalMicros()) / 1e6;
    }
};

TEST_F(TimedActions, FourShakesMoveAtTheFirstStepAndThenAtEachQuarter) {
    std::srand(7);
    SceneNode* node = nodeAt(PointF(100.0f, 100.0f));
    // Undampened, so the full amplitude of 10 is the bound on either axis during the whole run, as
    // the loop checks.
    node->runAction(ActionShake::createWithDurationAmplitudeDampeningShakes(1.0f, PointF(10.0f, 10.0f), false, 4));
    std::set<int> moved;
    PointF last = node->getPosition();
    // Seventy frames go past the 1 s duration, so a stray move after the end would land in the set
    // as well.
    for (int frame = 1; frame <= 70; ++frame) {
        tick();
        if (node->getPosition() != last) moved.insert(frame);
        last = node->getPosition();
        EXPECT_LE(std::abs(node->getPositionX() - 100.0f), 10.0f);
        EXPECT_LE(std::abs(node->getPositionY() - 100.0f), 10.0f);
    }
    // The action is stepped from the frame after it is run; its own time
    // then grows by one frame per step.
    std::set<int> expected;
    // Finds the first step whose time reaches each quarter. With frames of 0.016667 s, 14 steps
    // give 0.2333 and 15 give 0.250005, so the set is 1, 15, 30, 45 and 60. The cap of 60 keeps
    // rounding from pushing the last one a frame later.
    for (double quarter : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        int step = 1;
        while (secondsAfter(step) < quarter && step < 60) ++step;
        expected.insert(step);
    }
    EXPECT_EQ(moved, expected);
    EXPECT_EQ(node->getPosition(), PointF(100.0f, 100.0f));  // the end undoes the last offset
}

TEST_F(TimedActions, ADampenedShakeEndsWhereItStartedAndKeepsOtherMoves) {
    std::srand(11);
    SceneNode* node = nodeAt(PointF(40.0f, 60.0f));
    node->runAction(ActionShake::createWithDurationAmplitude(0.5f, PointF(8.0f, 4.0f)));
    tick(10);
    EXPECT_NE(node->getPosition(), PointF(40.0f, 60.0f));
    // Another mover shifts the node by 50 during the shake. The action must take back just its own
    // last offset, so the node ends at 40 + 50 = 90 and is not thrown back to 40.
    node->setPosition(node->getPosition() + PointF(50.0f, 0.0f));
    // Forty frames in total are about 0.67 s, beyond the 0.5 s of the shake.
    tick(30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Offsets are added and taken away in floats, hence a tolerance where other tests compare
    // exactly.
    EXPECT_TRUE(node->getPosition().nearlyEquals(PointF(90.0f, 60.0f), 1e-4f));
}

TEST_F(TimedActions, StoppingAShakeHalfWayPutsTheNodeBack) {
    std::srand(3);
    SceneNode* node = nodeAt(PointF(200.0f, 200.0f));
    // The returned pointer is needed to stop this very action later.
    ActionStep* shake = node->runAction(ActionShake::createWithDurationAmplitudeDampening(2.0f, PointF(20.0f, 20.0f), false));
    tick(30);
    EXPECT_NE(node->getPosition(), PointF(200.0f, 200.0f));
    // Thirty frames are about 0.5 s of 2 s, so an offset is still applied and stopping has to undo
    // it.
    node->stopAction(shake);
    EXPECT_TRUE(node->getPosition().nearlyEquals(PointF(200.0f, 200.0f), 1e-4f));
}

// One row of the fade table: the fraction handed to the action and the opacity from 0 to 255 it
// must end on.
struct FadeCase {
    const char* name;
    float fraction;
    int opacity;
};
// Lets a failing case print its name instead of its raw bytes.
inline void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class FadeFraction : public TimedActions, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeFraction, TargetIsTheTruncatedFractionOf255) {
    // The product is cut, not rounded: 0.5 x 255 = 127.5 gives 127, and 0.999 x 255 = 254.745
    // gives 254. Fractions outside 0 to 1 are held at the ends, so 1.5 gives 255 and -1 gives 0.
    EXPECT_EQ(TessavonFadeTo::create(0.2f, GetParam().fraction)->getEndOpacity(), GetParam().opacity);
    SceneNode* node = nodeAt(PointF());
    // The clone is what runs, so the copy must carry the target opacity too. The 0.3 s that follow
    // outlast the 0.2 s fade.
    node->runAction(TessavonFadeTo::create(0.2f, GetParam().fraction)->clone());
    advance(0.3f);
    EXPECT_EQ(node->getOpacity(), GetParam().opacity);
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeFraction,
                         ::testing::Values(FadeCase{"Half", 0.5f, 127}, FadeCase{"Full", 1.0f, 255},
                                           FadeCase{"None", 0.0f, 0}, FadeCase{"AlmostFull", 0.999f, 254},
                                           FadeCase{"AboveOneHeld", 1.5f, 255}, FadeCase{"BelowZeroHeld", -1.0f, 0}),
                         [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

TEST_F(TimedActions, AMoveToAPointLandsExactlyRunsItsBlockOnceAndEnds) {
    SceneNode* node = nodeAt(PointF());
    int completions = 0;
    ActionMoveToNode* move = ActionMoveToNode::createWithSpeedPositionUpdateBlock(650.0f, [] { return PointF(100.0f, 0.0f); });
    move->setActionCompletedBlock([&completions] { ++completions; });
    node->runAction(move);
    tick(9);
    // At 650 points a second a frame covers about 10.83 points, so nine give 97.5. A full tenth
    // step would reach 108.3; the move must stop at exactly 100 instead.
    EXPECT_NEAR(node->getPositionX(), 9.0f * 650.0f * 0.016667f, 0.05f);
    EXPECT_EQ(completions, 0);
    tick();
    EXPECT_EQ(node->getPosition(), PointF(100.0f, 0.0f));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Further frames show that removing the finished action does not run the block a second time.
    tick(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimedActions, AMoveThatStartsOnItsTargetArrivesAtOnce) {
    SceneNode* node = nodeAt(PointF(30.0f, 40.0f));
    int completions = 0;
    ActionMoveToNode* move = ActionMoveToNode::createWithSpeedPositionUpdateBlock(100.0f, [] { return PointF(30.0f, 40.0f); });
    move->setActionCompletedBlock([&completions] { ++completions; });
    node->runAction(move);
    // The distance is zero, so the first step has to finish the move without needing a direction.
    tick();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(TimedActions, AFollowingMoveReportsItsFirstArrivalAndAgainWhenItGoes) {
    SceneNode* mover = nodeAt(PointF());
    SceneNode* target = nodeAt(PointF(20.0f, 0.0f));
    int completions = 0;
    ActionMoveToNode* move = ActionMoveToNode::createWithSpeedTargetNodeFollowInfinite(600.0f, target, true);
    move->setActionCompletedBlock([&completions] { ++completions; });
    ActionStep* running = mover->runAction(move);
    // Two frames of 10 points reach the target. The third shows that staying on it does not report
    // again.
    tick(3);
    EXPECT_EQ(mover->getPosition(), PointF(20.0f, 0.0f));
    EXPECT_EQ(completions, 1);
    target->setPosition(PointF(120.0f, 0.0f));  // it runs away: chased at 10 points a frame
    tick();
    EXPECT_NEAR(mover->getPositionX(), 30.0f, 0.01f);
    // Ninety points are left after the first chasing frame, which takes nine more, so twelve are
    // enough. This second arrival leaves the count at 1 and the action running.
    tick(12);
    EXPECT_EQ(mover->getPosition(), PointF(120.0f, 0.0f));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(mover->getNumberOfRunningActions(), 1u);
    mover->stopAction(running);
    EXPECT_EQ(completions, 2);
}

TEST_F(TimedActions, AMoveStoppedBeforeArrivingRunsItsBlockOnceWhenItGoes) {
    SceneNode* node = nodeAt(PointF());
    int completions = 0;
    ActionMoveToNode* move = ActionMoveToNode::createWithSpeedPositionUpdateBlock(10.0f, [] { return PointF(500.0f, 0.0f); });
    move->setActionCompletedBlock([&completions] { ++completions; });
    ActionStep* running = node->runAction(move);
    // Three frames at 10 points a second cover about half a point of 500, so the block can only
    // have come from the stop.
    tick(3);
    node->stopAction(running);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimedActions, ATargetNodeIsReachedThroughBothParents) {
    Scene* scene = runScene();
    SceneNode* moverParent = SceneNode::create();
    moverParent->setPosition(PointF(100.0f, 0.0f));
    SceneNode* targetParent = SceneNode::create();
    targetParent->setPosition(PointF(0.0f, 200.0f));
    targetParent->setScale(2.0f);
    scene->addChild(moverParent);
    scene->addChild(targetParent);
    SceneNode* mover = SceneNode::create();
    SceneNode* target = SceneNode::create();
    target->setPosition(PointF(25.0f, 25.0f));  // world (50, 250)
    moverParent->addChild(mover);
    targetParent->addChild(target);
    mover->runAction(ActionMoveToNode::createWithSpeedTargetNode(6000.0f, target));
    tick(5);
    // The target's world place (50, 250) is turned into the space of the mover's parent at (100,
    // 0), giving (-50, 250). That is about 255 points away at 100 a frame, so five frames suffice.
    EXPECT_TRUE(mover->getPosition().nearlyEquals(PointF(-50.0f, 250.0f), 1e-3f));
    EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
}

TEST_F(TimedActions, WithNeitherTargetNorBlockTheMoveHeadsForTheOrigin) {
    SceneNode* node = nodeAt(PointF(30.0f, 0.0f));
    // A null target is accepted and the destination is then (0, 0), reached in three frames of 10
    // points.
    node->runAction(ActionMoveToNode::createWithSpeedTargetNode(600.0f, nullptr));
    tick(4);
    EXPECT_EQ(node->getPosition(), PointF());
}

TEST_F(TimedActions, AJumpFreezesWhenTheCharacterDiesAndItsBlockStops) {
    RefPtr<SkeletonCharacter> hero(SkeletonCharacter::create());  // the caller keeps it alive
    hero->setCurrentTargetPosition(PointF(200.0f, 0.0f));
    SceneNode* root = hero->getRootNode();
    sceneWith(root);
    int steps = 0;
    root->runAction(ActionMoveToWithBlock::create(2.0f, hero.get(), [&steps] { ++steps; }));
    advance(1.0f);
    // Half of the 2 s jump puts the root half way to 200. The slack of 2 points allows for a frame
    // more or less.
    EXPECT_NEAR(root->getPositionX(), 100.0f, 2.0f);
    const int stepsWhileAlive = steps;
    // The block runs once per step, and one second is about 60 frames.
    EXPECT_GE(stepsWhileAlive, 59);
    hero->setIsDead(true);
    const PointF frozen = root->getPosition();
    // Alive, the jump would have ended within this time, so an unchanged place shows that the
    // death stopped it.
    advance(1.5f);
    EXPECT_EQ(root->getPosition(), frozen);
    EXPECT_EQ(steps, stepsWhileAlive);
}

TEST_F(TimedActions, ALivingCharacterJumpsAllTheWay) {
    RefPtr<SkeletonCharacter> hero(SkeletonCharacter::create());
    hero->setCurrentTargetPosition(PointF(0.0f, 90.0f));
    sceneWith(hero->getRootNode());
    hero->getRootNode()->runAction(ActionMoveToWithBlock::create(0.5f, hero.get(), [] {}));
    advance(0.6f);
    // Compared exactly: once its 0.5 s are over, the jump must stand on the target itself.
    EXPECT_EQ(hero->getRootNode()->getPosition(), PointF(0.0f, 90.0f));
}

}  // namespace
