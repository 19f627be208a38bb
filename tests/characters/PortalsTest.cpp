// Platos's trips through a pair of portals, and the hero's own portal trip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "board/grid/LandGrid.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/BaseEventContext.h"
#include "characters/figures/Portal.h"
#include "characters/powers/moves/PlatosMoveEventHandler.h"
#include "engine/RefDictionary.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimator.h"

using charactertest::RecordingPower;
using charactertest::TestBoard;
using charactertest::TestMonster;

namespace {

// The walker and the log belong to the fixture because the tests read them after the trip has
// started: the walker tells which portals are open, and the log collects the events that a
// RecordingPower saw.
class Portals : public CharacterFixture {
protected:
    // Platos on the cell, without pauses between its steps.
    TestMonster* platos(const PointF& cell) {
        TestMonster* made = monster(cell);
        made->setIsHero(true);
        // The fixture keeps its own reference, so a test can still ask the walker for its portals
        // and path. A second call drops the reference to the walker before it, so take what you
        // need from the old one first.
        walker.reset(PlatosMoveEventHandler::create());
        made->addPower(walker.get());
        return made;
    }
    // Turns a portal's position back into a grid cell, so that the tests can compare portals with
    // plain (column, row) pairs.
    PointF portalCell(Portal* portal) { return board_->getLandGrid()->content2GridCoord(portal->getPosition()); }

    RefPtr<PlatosMoveEventHandler> walker;
    std::vector<std::string> log;
};

// The input portal stands in the starting row and the output portal in the destination row, each
// one column nearer the middle than its end of the trip. From (2, 1) to (4, 2), column 2 opens to
// the right at (3, 1) and column 4 to the left at (3, 2).
TEST_F(Portals, EachPortalOpensOneColumnTowardsTheMiddle) {
    struct Case {
        const char* name;
        PointF from;
        PointF to;
        PointF input;
        PointF output;
    };
    for (const Case& c : {Case{"column 2 to column 4", {2, 1}, {4, 2}, {3, 1}, {3, 2}},
                          Case{"column 3 to column 0", {3, 0}, {0, 3}, {2, 0}, {1, 3}},
                          Case{"column 5 to column 2", {5, 2}, {2, 0}, {4, 2}, {3, 0}}}) {
        SCOPED_TRACE(c.name);
        TestMonster* made = platos(c.from);
        moveTo(made, c.to, context(nullptr, made));
        ASSERT_NE(walker->getInputPortal(), nullptr);
        ASSERT_NE(walker->getOutputPortal(), nullptr);
        EXPECT_EQ(portalCell(walker->getInputPortal()), c.input);
        EXPECT_EQ(portalCell(walker->getOutputPortal()), c.output);
        EXPECT_EQ(walker->getInputPortal()->getRootNode()->getParent(), scene_) << "in the board's parent";
        EXPECT_EQ(walker->getInputPortal()->getRootNode()->getLocalZOrder(), 10);
        EXPECT_EQ(posedBy(walker->getInputPortal(), 0), "yellow_1");
        EXPECT_EQ(posedBy(walker->getOutputPortal(), 0), "purple_1");
        EXPECT_NEAR(walker->getInputPortal()->getRootNode()->getBoundingBox().size.height, TestBoard::kHeight / 6, 0.01f)
            << "a sixth of the window height tall";
        // The cases share one scene, so this trip is ended by hand. The 2.1 s then outlast the 2 s
        // that portals take to go, before the next case opens its own pair.
        made->onBeforeExit();
        walker->onReachedDestination(nullptr);
        advance(2.1f);
    }
}

TEST_F(Portals, PlatosVanishesIntoOnePortalAndComesOutOfTheOtherAtTheDestination) {
    TestMonster* made = platos(PointF(2, 1));
    // The recorder listens for kMoveEnded alone, so the single entry "platos 15" checked below
    // shows that the whole trip reports one end of move, not one for each step.
    made->addPower(RecordingPower::create("platos", {kMoveEnded}, &log));
    moveTo(made, PointF(4, 2), context(nullptr, made));
    // The walker lets go of its portals once they are gone, so the test needs its own references
    // to look at their nodes after that.
    RefPtr<Portal> input(walker->getInputPortal());
    RefPtr<Portal> output(walker->getOutputPortal());
    advance(0.3f);
    EXPECT_FALSE(made->isVisible()) << "shrunk into the input portal";
    EXPECT_FLOAT_EQ(made->getRootNode()->getScale(), 0.0f);
    advance(0.45f);  // the hidden step down to the output portal's row
    EXPECT_FALSE(made->isVisible());
    advance(0.5f);  // out at the destination
    EXPECT_TRUE(made->isVisible());
    EXPECT_FLOAT_EQ(made->getRootNode()->getScale(), 1.0f) << "back to its size";
    EXPECT_EQ(cellOf(made), PointF(4, 2));
    EXPECT_EQ(log, std::vector<std::string>{"platos 15"});
    EXPECT_NE(input->getRootNode()->getParent(), nullptr);
    // The portals start to go only after the arrival at 1.25 s. One second later they are half-way
    // through fading, and 1.0 + 1.1 = 2.1 s is just past their end.
    advance(1.0f);
    EXPECT_LT(input->getRootNode()->getOpacity(), 255) << "fading";
    advance(1.1f);
    EXPECT_EQ(input->getRootNode()->getParent(), nullptr) << "gone after 2 s";
    EXPECT_EQ(output->getRootNode()->getParent(), nullptr);
    EXPECT_EQ(walker->getInputPortal(), nullptr);
}

TEST_F(Portals, ABadCharacterSwapClosesOpenPortals) {
    TestMonster* made = platos(PointF(0, 0));
    moveTo(made, PointF(5, 3), context(nullptr, made));
    RefPtr<Portal> input(walker->getInputPortal());
    // The swap comes while the trip is still under way. In the trip test above the portals are
    // still up after 1.25 s and need about 2 s more, so finding them gone after 2.1 s here means
    // that the event closed them early.
    made->performActionsOnEventWithContext(
        BaseEvent::createEvent(kBeforeBadCharacterSwap, nullptr, made, nullptr, nullptr, kNoEvent),
        context(nullptr, made));
    advance(2.1f);
    EXPECT_EQ(input->getRootNode()->getParent(), nullptr);
}

TEST_F(Portals, ANewTripTakesTheOldPortalsAway) {
    TestMonster* made = platos(PointF(0, 0));
    moveTo(made, PointF(5, 3), context(nullptr, made));
    // Holding the old portal also keeps its address in use, so the comparison below cannot be
    // misled by a new portal created in the same place.
    RefPtr<Portal> oldInput(walker->getInputPortal());
    // No time passes between the two trips, so the old portal has to leave at once here, without
    // its usual fade.
    walker->setDestinationValue(PointF(4, 0), PointF(0, 0), true, context(nullptr, made), nullptr);
    EXPECT_NE(walker->getInputPortal(), oldInput.get());
    EXPECT_EQ(oldInput->getRootNode()->getParent(), nullptr);
}

TEST_F(Portals, WithoutAPathPlatosGoesFromTheInputPortalStraightToTheDestination) {
    TestMonster* made = platos(PointF(2, 1));
    BaseEventContext* ctx = context(nullptr, made);
    // Row 7 cannot be reached by walking over the grid, yet the trip must still have an end. The
    // path falls back to two cells and keeps the destination as it was given.
    walker->setDestinationValue(PointF(4, 7), PointF(2, 1), true, ctx, nullptr);  // a row the board lacks
    ASSERT_NE(walker->getShortestPath(), nullptr);
    EXPECT_EQ(walker->getShortestPath()->count(), 2u) << "the input cell, then the destination";
}

TEST_F(Portals, TheHerosTripEndsBesideTheOutputPortalAfterAboutThreeSeconds) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 1));
    doze->addPower(RecordingPower::create("hero", {kHaltMove, kMoveEnded, kVictimStateReset}, &log));
    // There is no walker in this test, so the portals are set up by hand: first the kind, then the
    // position, then the parent. The hero's trip itself has to remove them at its end.
    RefPtr<Portal> input(Portal::create());
    input->initPortal(kInputPortal);
    input->setPosition(at(PointF(1, 1)));
    input->addToParentZ(static_cast<SceneNode*>(board_), 10);
    RefPtr<Portal> output(Portal::create());
    output->initPortal(kOutputPortal);
    output->setPosition(at(PointF(3, 3)));
    output->addToParentZ(static_cast<SceneNode*>(board_), 10);
    // The event carries both portals in one dictionary, under the keys "input" and "output".
    RefDictionary* portals = RefDictionary::create();
    portals->set("input", input.get());
    portals->set("output", output.get());
    doze->performActionsOnEventWithContext(
        BaseEvent::createEvent(kThroughPortal, portals, doze, nullptr, nullptr, kNoEvent), context(doze, nullptr));
    // Checked before any time passes: the first event and the victim state come straight from the
    // call, while the other two events wait for the end of the trip.
    EXPECT_EQ(log, std::vector<std::string>{"hero 16"});
    EXPECT_TRUE(doze->getIsVictimOfOpponentsPower());
    advance(0.3f);
    EXPECT_EQ(doze->getRootNode()->getOpacity(), 0) << "faded into the input portal";
    // This makes 2.6 s, when the hero is still a victim and the input portal still stands. The
    // next 0.25 s bring the trip to 2.85 s, by which time the hero has landed and both portals are
    // gone.
    advance(2.3f);
    EXPECT_TRUE(doze->getIsVictimOfOpponentsPower());
    EXPECT_EQ(input->getRootNode()->getParent(), board_);
    advance(0.25f);
    EXPECT_EQ(cellOf(doze), PointF(4, 3)) << "one column right of the output portal";
    EXPECT_EQ(doze->getRootNode()->getOpacity(), 255);
    EXPECT_FALSE(doze->getIsVictimOfOpponentsPower());
    EXPECT_EQ(input->getRootNode()->getParent(), nullptr);
    EXPECT_EQ(output->getRootNode()->getParent(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"hero 16", "hero 15", "hero 53"}));
}

}  // namespace
