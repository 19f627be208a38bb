// The one-cell step every mover builds on and the A* walk of the heroes and
// monsters, on the 6 x 4 test board, followed frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "app/RefVec2.h"
#include "board/grid/LandGrid.h"
#include "board/pathfinding/PathFindingNode.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/BaseEventContext.h"
#include "characters/events/EventHandlerCollection.h"
#include "characters/powers/MoveEventHandler.h"
#include "characters/powers/moves/DarkBlobMoveEventHandler.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "characters/powers/moves/PyroMoveEventHandler.h"
#include "engine/RefArray.h"

using charactertest::RecordingPower;
using charactertest::TestBoard;
using charactertest::TestMonster;

namespace {

// The bare step move: one cell per kMoveTo.
class StepMover : public MoveEventHandler {
public:
    // The mover comes back autoreleased, so a test that calls it directly must hold it in a
    // RefPtr; the others hand it to addPower at once.
    static StepMover* create() {
        StepMover* mover = makeAutoreleased<StepMover>();
        mover->addApplicableEvent(kMoveTo);
        return mover;
    }
    // Hands the event straight to the base class, with no path planning in between, so refusal,
    // pause, movement and events seen in these tests are those of a single step.
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override { move(event, context); }
};

// Most tests here follow one order: give the character its mover, attach the recorders, raise the
// request with moveTo, run the clock, then compare the vectors below. GoogleTest builds a new
// fixture for each test, so the vectors start empty.
class Moves : public CharacterFixture {
protected:
    // Each of the five events adds a line such as "hero 10" to log and the moment to times, so
    // times[i] belongs to log[i]. An event outside this list leaves no trace in either.
    RecordingPower* recorder(const std::string& who) {
        return RecordingPower::create(who, {kBeforeJump, kAfterMove, kAfterStep, kMoveEnded, kNoLandAtTarget}, &log,
                                      &times);
    }
    // The director counts in microseconds; dividing by a double keeps the fraction, so 400000
    // becomes 0.4 s.
    double now() const { return director()->getTotalTimeMicros() / 1e6; }
    // The cells the character stood on at each kAfterStep, from its recorder.
    std::vector<PointF> cellsWalked;
    // Shared by all recorders of a test. A test that runs several cases has to clear it between
    // them.
    std::vector<std::string> log;
    std::vector<double> times;
};

// Turns a walk into a list of cells. It reads the cell while kAfterStep is being handled, because
// a moment later the next step may already have carried the character on.
struct CellsOfSteps : public BaseEventHandler {
    static CellsOfSteps* create(std::vector<PointF>* cells) {
        CellsOfSteps* power = makeAutoreleased<CellsOfSteps>();
        power->addApplicableEvent(kAfterStep);
        power->cells_ = cells;
        return power;
    }
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override {
        cells_->push_back(getGridPositionWithContext(event->getTarget(), context));
    }
    // Borrowed from the test, not owned: the vector has to outlive every step this power may still
    // hear.
    std::vector<PointF>* cells_ = nullptr;
};

TEST_F(Moves, AHeroSlidesOneCellRightWithoutPausingAndRaisesBeforeAfterMoveAndAfterStep) {
    SkeletonCharacter* doze = hero("Doze", PointF(1, 1));
    // The hero comes with its own walking power, expected at index 0. Were another kind of power
    // there, the cast would give null and the assertion would end the test before walker is used.
    auto* walker = dynamic_cast<MoveEventHandler*>(doze->getPowers()->getHandlers()->at(0));
    ASSERT_NE(walker, nullptr);
    doze->addPower(recorder("hero"));
    const double start = now();
    // The first event is raised inside this call, which is why the log can be checked before a
    // single frame has run.
    moveTo(doze, PointF(2, 1), context(doze, nullptr));
    EXPECT_EQ(log, std::vector<std::string>{"hero 10"}) << "before the move starts";
    EXPECT_TRUE(walker->getIsMoving());
    tick(2);
    EXPECT_EQ(doze->getDirection(), kDirectionRight);
    EXPECT_EQ(playing(doze, 2), "run_cycle4") << "the hero runs, it does not jump sideways";
    EXPECT_FLOAT_EQ(doze->getPosition().y, at(PointF(1, 1)).y) << "a slide keeps the height";
    // Together with the two ticks before it, 0.39 s takes the clock just beyond the 0.4 s slide,
    // so the arrival has been handled but little else.
    advance(0.39f);
    // Must be an ASSERT: times[1] and times[3] below would be read out of range if fewer events
    // had come.
    ASSERT_EQ(log, (std::vector<std::string>{"hero 10", "hero 12", "hero 13", "hero 15"}));
    EXPECT_NEAR(times[1] - start, 0.4, 0.034) << "no pause, a 0.4 s slide";
    EXPECT_EQ(times[1], times[3]) << "12, 13 and the arrival in the same frame";
    EXPECT_EQ(doze->getPosition(), at(PointF(2, 1)));
    EXPECT_FALSE(walker->getIsMoving());
    EXPECT_EQ(playing(doze, 2), "") << "reset after the step";
    EXPECT_EQ(playing(doze, 0), "idle_breathing");
    EXPECT_FALSE(doze->getIsRunning());
}

// The G3 pause of 0.7 s and the 0.4 s jump make 1.1 s. The clock is stopped at 0.65 s (waiting),
// 0.9 s (halfway up) and 1.2 s (landed).
TEST_F(Moves, AMonsterMovingUpForAThirdGraderWaitsThenJumps) {
    loginLearner("G3");
    TestMonster* made = monster(PointF(2, 2));
    made->addPower(StepMover::create());
    made->addPower(recorder("monster"));
    const PointF from = at(PointF(2, 2));
    const PointF to = at(PointF(2, 1));
    const double start = now();
    moveTo(made, PointF(2, 1), context(nullptr, made));
    advance(0.65f);
    EXPECT_EQ(made->getPosition(), from) << "still waiting";
    advance(0.25f);  // 0.2 s into the jump: near its top
    // Half of the 0.4 s has gone, so a straight slide would be at the middle of the two heights.
    // What lies above that is the jump's own arc.
    const float straight = from.y + (to.y - from.y) * 0.5f;
    // The 50 units are scaled from a design height of 768 to the test board's height. Asking for
    // 0.8 of them, 40 units, leaves room for a frame that is not exactly at the top.
    EXPECT_GT(made->getPosition().y, straight + 0.8f * TestBoard::kHeight * 50 / 768)
        << "a jump of 50 design units above the straight line";
    EXPECT_EQ(made->getDirection(), kDirectionUp);
    advance(0.3f);
    // There is no "monster 15" after a bare step that succeeds; the path walkers in the other
    // tests do end with a 15.
    ASSERT_EQ(log, (std::vector<std::string>{"monster 10", "monster 12", "monster 13"}));
    EXPECT_NEAR(times[1] - start, 0.7 + 0.4, 0.034);
    EXPECT_EQ(made->getPosition(), to);
}

TEST_F(Moves, ThePauseBeforeEachCellFollowsTheLearnersGrade) {
    struct Case {
        const char* grade;
        float pause;
    };
    // Held here because getPauseTime is called on the mover directly, without raising the event.
    RefPtr<StepMover> mover(StepMover::create());
    TestMonster* made = monster(PointF(0, 0));
    made->addPower(mover.get());
    BaseEvent* event = BaseEvent::createEvent(kMoveTo, RefVec2::create(PointF(1, 0)), made, nullptr, nullptr, kNoEvent);
    // Has to come before the first login, since the fixture offers no logout here and each login
    // below replaces the one before.
    EXPECT_FLOAT_EQ(mover->getPauseTime(event), 1.6f) << "nobody logged in";
    // The pause shrinks from KG to G4, and G5 falls back to the same 1.6 s as having no learner at
    // all.
    for (const Case& c : {Case{"KG", 1.6f}, Case{"G1", 1.3f}, Case{"G2", 1.0f}, Case{"G3", 0.7f}, Case{"G4", 0.3f},
                          Case{"G5", 1.6f}}) {
        loginLearner(c.grade);
        EXPECT_FLOAT_EQ(mover->getPauseTime(event), c.pause) << c.grade;
    }
    // The learner is still in G5, whose pause is 1.6 s, so the zero can come only from the hero
    // flag.
    made->setIsHero(true);
    EXPECT_FLOAT_EQ(mover->getPauseTime(event), 0.0f) << "the hero never waits";
}

TEST_F(Moves, InTheMultiplayerEditionADozeThatIsNotTheHeroDoesNotWait) {
    Device device;
    device.packageId = "com.tessavon.quazzle_2_mp";
    onDevice(device);
    SkeletonCharacter* second = hero("Zodoz", PointF(0, 0));
    // Without this the hero rule alone would give a zero pause and the edition would not be
    // tested.
    second->setIsHero(false);
    RefPtr<StepMover> mover(StepMover::create());
    second->addPower(mover.get());
    BaseEvent* event = BaseEvent::createEvent(kMoveTo, RefVec2::create(PointF(1, 0)), second, nullptr, nullptr, kNoEvent);
    EXPECT_FLOAT_EQ(mover->getPauseTime(event), 0.0f);
    // The counter-example: on the same device, and also not the hero, Zavo still waits the full
    // 1.6 s. The exemption is therefore not for every character of this edition.
    SkeletonCharacter* zavo = hero("Zavo", PointF(3, 0));
    zavo->setIsHero(false);
    RefPtr<StepMover> zavoMover(StepMover::create());
    zavo->addPower(zavoMover.get());
    // The event carries no destination, which shows that the pause is worked out from the mover
    // and not from the cell asked for.
    EXPECT_FLOAT_EQ(zavoMover->getPauseTime(BaseEvent::createEvent(kMoveTo, nullptr, zavo, nullptr, nullptr, kNoEvent)),
                    1.6f);
}

TEST_F(Moves, ARequestThatCannotBeWalkedIsRefusedWithItsEvent) {
    struct Case {
        const char* name;
        PointF cell;
        bool dead;
        std::string refusal;
    };
    // Columns run from 0 to 5 and rows from 0 to 3, so {3, 4} and {6, 2} each lie one cell past an
    // edge. The dead mover asks for a good cell, {3, 1}, so that only its death can refuse it.
    for (const Case& c : {Case{"its own cell", {3, 2}, false, "monster 15"},
                          Case{"no land there", {3, 4}, false, "monster 18"},
                          Case{"beside the board", {6, 2}, false, "monster 18"},
                          Case{"a dead mover", {3, 1}, true, "monster 15"}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        TestMonster* made = monster(PointF(3, 2));
        made->addPower(StepMover::create());
        made->addPower(recorder("monster"));
        made->setIsDead(c.dead);
        // Set by hand so that the check below proves the refusal clears the flag, rather than
        // finding it false from the start.
        made->setIsRunning(true);
        moveTo(made, c.cell, context(nullptr, made));
        // The refusal comes within the call and is the sole event: a refused step never gets as
        // far as "monster 10".
        EXPECT_EQ(log, std::vector<std::string>{c.refusal});
        EXPECT_FALSE(made->getIsRunning()) << "the mover stops running";
        // A step accepted by mistake would need 1.6 s of pause and 0.4 s of movement, so 2.5 s is
        // long enough to expose it.
        advance(2.5f);
        EXPECT_EQ(made->getPosition(), at(PointF(3, 2)));
    }
}

TEST_F(Moves, ARequestWhileAStepRunsIsDropped) {
    TestMonster* made = monster(PointF(1, 1));
    made->addPower(StepMover::create());
    made->addPower(recorder("monster"));
    // With a pause the second request would arrive during the wait; without one, three frames
    // later the character is truly between two cells.
    made->setIsHero(true);  // no pause
    moveTo(made, PointF(2, 1), context(nullptr, made));
    tick(3);
    moveTo(made, PointF(1, 2), context(nullptr, made));
    // Time enough for two steps of 0.4 s, so a second request that had been queued instead of
    // dropped would show in both the position and the log.
    advance(1.0f);
    EXPECT_EQ(made->getPosition(), at(PointF(2, 1)));
    EXPECT_EQ(log, (std::vector<std::string>{"monster 10", "monster 12", "monster 13"}));
}

TEST_F(Moves, OnASixByFourBoardTheHeroWalksAroundAMonstersReachWithoutPausing) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 1));
    TestMonster* bad = monster(PointF(2, 1));
    // Closes columns 1 to 3 on rows 0 to 2. Row 3 is the one way past, which makes the shortest
    // walk eight cells: two down, four across, two up.
    bad->reach = PointF(1, 1);
    doze->addPower(recorder("hero"));
    doze->addPower(CellsOfSteps::create(&cellsWalked));
    const double start = now();
    moveTo(doze, PointF(4, 1), context(doze, bad));
    advance(8.0f);

    EXPECT_EQ(cellOf(doze), PointF(4, 1));
    // An empty walk would let the loop below pass without checking anything, and front() and
    // back() need at least one element.
    ASSERT_FALSE(cellsWalked.empty());
    for (const PointF& cell : cellsWalked) {
        const bool inReach = std::fabs(cell.x - 2) <= 1 && std::fabs(cell.y - 1) <= 1;
        EXPECT_FALSE(inReach) << "stepped on " << cell.x << "," << cell.y;
    }
    // Two cells in a row must differ by one in exactly one direction, so both a diagonal and a
    // skipped cell fail. Cell coordinates are whole numbers, which makes the exact comparison
    // sound.
    for (std::size_t i = 1; i < cellsWalked.size(); ++i) {
        const PointF d = cellsWalked[i] - cellsWalked[i - 1];
        EXPECT_EQ(std::fabs(d.x) + std::fabs(d.y), 1.0f) << "one neighbouring cell per step";
    }
    // From (0, 1) the cell straight ahead is already in reach, so the walk has to turn down at
    // once.
    EXPECT_EQ(cellsWalked.front(), PointF(0, 2));
    EXPECT_EQ(cellsWalked.back(), PointF(4, 1));
    // 10, 12, 13 for every cell, then 15 once.
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < cellsWalked.size(); ++i) {
        for (const char* e : {"hero 10", "hero 12", "hero 13"}) expected.push_back(e);
    }
    expected.push_back("hero 15");
    EXPECT_EQ(log, expected);
    const double perCell = 0.4;
    // Each step may end up to a frame or so late and the delays add up, so the tolerance grows
    // with the walk: eight cells give 3.2 s with 0.272 s of slack.
    EXPECT_NEAR(times.back() - start, perCell * static_cast<double>(cellsWalked.size()),
                0.034 * static_cast<double>(cellsWalked.size()))
        << "no pause before any cell";
}

TEST_F(Moves, WithoutReachOnlyTheMonstersOwnCellIsAvoidedAndItsOwnWalkIsStraight) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 1));
    TestMonster* bad = monster(PointF(2, 1));
    doze->addPower(CellsOfSteps::create(&cellsWalked));
    moveTo(doze, PointF(4, 1), context(doze, bad));
    advance(6.0f);
    EXPECT_EQ(cellOf(doze), PointF(4, 1));
    for (const PointF& cell : cellsWalked) EXPECT_NE(cell, PointF(2, 1));
    // The straight way is four steps; leaving the row and coming back adds two, as in (1,1),
    // (1,2), (2,2), (3,2), (4,2), (4,1).
    EXPECT_EQ(cellsWalked.size(), 6u) << "around the one cell";

    // The monster plans its own walk without the penalty.
    std::vector<PointF> monsterCells;
    TestMonster* walker = monster(PointF(0, 3));
    // This reach covers the walker's own first steps. If it counted against the walker itself, a
    // detour could look cheaper than the straight row.
    walker->reach = PointF(1, 1);
    walker->setIsHero(true);  // no pause, to keep the test short
    walker->addPower(MoveTowardsTargetEventHandler::create());
    walker->addPower(CellsOfSteps::create(&monsterCells));
    moveTo(walker, PointF(3, 3), context(doze, walker));
    advance(3.0f);
    EXPECT_EQ(monsterCells, (std::vector<PointF>{{1, 3}, {2, 3}, {3, 3}}));
}

TEST_F(Moves, AMonsterWalkingTwoCellsPausesBeforeEachForAThirdGrader) {
    loginLearner("G3");
    TestMonster* made = monster(PointF(0, 0));
    made->addPower(MoveTowardsTargetEventHandler::create());
    made->addPower(recorder("monster"));
    const double start = now();
    moveTo(made, PointF(2, 0), context(nullptr, made));
    advance(3.0f);
    EXPECT_EQ(cellOf(made), PointF(2, 0));
    // Three events for each of two cells and one at the end. The 12 of the second cell is
    // therefore at index 4.
    ASSERT_EQ(log.size(), 7u);
    // The 12s of the two cells: pause, step, pause, step.
    EXPECT_NEAR(times[1] - start, 1.1, 0.034);
    // 2 x (0.7 + 0.4) s; the slack is wider than for the first cell because two cells' frame
    // rounding adds up.
    EXPECT_NEAR(times[4] - start, 2.2, 0.05);
}

TEST_F(Moves, ASecondRequestReplacesThePathWithoutCuttingTheStep) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
    doze->addPower(CellsOfSteps::create(&cellsWalked));
    BaseEventContext* ctx = context(doze, nullptr);
    moveTo(doze, PointF(3, 0), ctx);
    // Half of the first 0.4 s step, so the new request finds the hero between (0, 0) and (1, 0).
    // The new path has to begin at (1, 0), where that step ends.
    advance(0.2f);
    moveTo(doze, PointF(1, 2), ctx);
    advance(3.0f);
    EXPECT_EQ(cellOf(doze), PointF(1, 2));
    ASSERT_FALSE(cellsWalked.empty());
    EXPECT_EQ(cellsWalked.front(), PointF(1, 0)) << "the step under way ended where it was going";
}

TEST_F(Moves, HaltFreezesAtOnceAndStopAfterStepEndsAtTheCellOfTheStep) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
    BaseEventContext* ctx = context(doze, nullptr);
    moveTo(doze, PointF(4, 0), ctx);
    // Both halves of this test interrupt at the same point, halfway through the first step, so the
    // different endings come from the events alone.
    advance(0.2f);
    doze->performActionsOnEventWithContext(BaseEvent::createEvent(kHaltMove, nullptr, doze, nullptr, nullptr, kNoEvent),
                                           ctx);
    // Read straight after the halt and in no cell's centre: a halt does not finish the step or
    // snap back to the grid.
    const PointF frozen = doze->getPosition();
    advance(2.0f);
    EXPECT_EQ(doze->getPosition(), frozen);

    SkeletonCharacter* zavo = hero("Zavo", PointF(0, 3));
    moveTo(zavo, PointF(4, 3), context(zavo, nullptr));
    advance(0.2f);
    zavo->performActionsOnEventWithContext(
        BaseEvent::createEvent(kStopAfterStep, nullptr, zavo, nullptr, nullptr, kNoEvent), context(zavo, nullptr));
    // Four cells would take 1.6 s, so a walk that had gone on would have reached the far end by
    // now.
    advance(2.0f);
    EXPECT_EQ(zavo->getPosition(), at(PointF(1, 3)));
}

TEST_F(Moves, APathThatCannotBeFoundLeavesTheCharacterStanding) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
    doze->addPower(recorder("hero"));
    moveTo(doze, PointF(2, 7), context(doze, nullptr));  // a row the board does not have
    advance(1.0f);
    EXPECT_EQ(doze->getPosition(), at(PointF(0, 0)));
    // Unlike the bare step, which answers a bad cell with an event, the path walker gives no sign.
    // Code that waits for the end of a walk hears nothing in this case.
    EXPECT_TRUE(log.empty()) << "no event for a walk that has no path";
}

TEST_F(Moves, NeighboursAreTheFourCellsAroundWithoutBoundsOrDiagonals) {
    RefPtr<MoveTowardsTargetEventHandler> walker(MoveTowardsTargetEventHandler::create());
    RefArray* around = walker->neighborsFor(PathFindingNode::createWithPosition(PointF(0, 0)));
    std::vector<PointF> cells;
    for (RefCounted* node : *around) cells.push_back(dynamic_cast<PathFindingNode*>(node)->getPoint());
    // For the corner cell two of the four lie off the board, so whoever uses this list must deal
    // with the edges itself. The order is checked as well: left, right, up, down.
    EXPECT_EQ(cells, (std::vector<PointF>{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}));
}

}  // namespace

namespace {

// One way of stepping: which of the two movers, to which neighbour of (2, 1), how long it takes
// and whether it leaves the straight line.
struct VariantCase {
    const char* name;
    bool pyro;
    PointF to;
    float stepTime;
    bool jumps;  // false: a straight glide
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// VariantCase. It makes a failure print the case's name instead of raw bytes.
void PrintTo(const VariantCase& c, std::ostream* out) { *out << c.name; }

class WalkVariants : public CharacterFixture, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(WalkVariants, StepForTheirOwnTimeAndWayByDirection) {
    const VariantCase& c = GetParam();
    TestMonster* made = monster(PointF(2, 1));
    made->setIsHero(true);  // no pause
    if (c.pyro) {
        made->addPower(PyroMoveEventHandler::create());
    } else {
        made->addPower(DarkBlobMoveEventHandler::create());
    }
    const PointF from = at(PointF(2, 1));
    const PointF to = at(c.to);
    moveTo(made, c.to, context(nullptr, made));
    tick();
    // One frame has already run, so this is slightly past the middle, which is why the vertical
    // glide below is given some tolerance.
    advance(c.stepTime / 2);
    const PointF middle = made->getPosition();
    // The start is in column 2, so an unchanged column means a step up or down.
    if (c.to.x == 2) {
        // Vertical: a jump rises above the straight line, a glide stays on it.
        const float halfway = (from.y + to.y) / 2;
        if (c.jumps) {
            EXPECT_GT(middle.y, halfway + 10.0f);
        } else {
            EXPECT_NEAR(middle.y, halfway, 12.0f);
        }
    } else {
        EXPECT_FLOAT_EQ(middle.y, from.y) << "sideways steps glide";
    }
    // Brackets the arrival: for DarkBlobUp, not counting the first frame, the clock stands at 0.40
    // s here and at 0.50 s after the next advance, around its 0.45 s.
    advance(c.stepTime / 2 - 0.05f);
    EXPECT_NE(made->getPosition(), to) << "not before its step time";
    advance(0.1f);
    EXPECT_EQ(made->getPosition(), to);
}

// The names become part of the test names, where GoogleTest accepts no spaces, and each has to be
// unique.
INSTANTIATE_TEST_SUITE_P(
    PyromancerAndDarkBlob, WalkVariants,
    ::testing::Values(VariantCase{"PyroDown", true, {2, 2}, 1.2f, true}, VariantCase{"PyroUp", true, {2, 0}, 1.2f, false},
                      VariantCase{"PyroSideways", true, {3, 1}, 1.2f, false},
                      VariantCase{"DarkBlobUp", false, {2, 0}, 0.45f, false},
                      VariantCase{"DarkBlobDown", false, {2, 2}, 0.5f, false},
                      VariantCase{"DarkBlobSideways", false, {1, 1}, 0.7f, false}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return std::string(info.param.name); });

}  // namespace
