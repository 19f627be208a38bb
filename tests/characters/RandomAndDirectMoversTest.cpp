// The movers without path planning: the fliers' hops, Rodaruv's growth, the
// direct move, the flight of a sting, and the hero's move reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "app/RefVec2.h"
#include "app/SettingsKeys.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/BaseEventContext.h"
#include "characters/powers/moves/FlyRandomlyEventHandler.h"
#include "characters/powers/moves/GrowRandomlyEventHandler.h"
#include "characters/powers/moves/MoveAndCheckCollisionEventHandler.h"
#include "characters/powers/moves/MoveDirectlyEventHandler.h"
#include "characters/powers/moves/NotifySceneOnMoveEventHandler.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/SettingsStore.h"

using charactertest::RecordingPower;
using charactertest::TestMonster;

namespace {

// RecordingPower adds a line "<name> <event number>" to the log for the event types it is told to
// watch. In the expectations below 10 is kBeforeJump, 12 kAfterMove, 13 kAfterStep, 15 kMoveEnded
// and 24 kTargetInReach, so renumbering these event types breaks the expected strings.
class Movers : public CharacterFixture {
protected:
    // Null data is replaced by a boxed 30, so a plain tick carries a number, while a tick with
    // cells to avoid carries a dictionary in its place.
    BaseEvent* tickEvent(SkeletonCharacter* target, EventType type = kCountDown, RefCounted* data = nullptr) {
        return BaseEvent::createEvent(type, data != nullptr ? data : BoxedInteger::create(30), target, nullptr, nullptr,
                                      kNoEvent);
    }
    // Packs the cells as a list of two-number lists under "avoid": {{1, 1}, {2, 2}} becomes [[1,
    // 1], [2, 2]]. The casts cut the coordinates to whole numbers, so pass whole cells.
    static RefDictionary* avoiding(std::initializer_list<PointF> cells) {
        RefArray* list = RefArray::create();
        for (const PointF& c : cells) {
            list->append(RefArray::createWith({BoxedInteger::create(static_cast<int>(c.x)),
                                               BoxedInteger::create(static_cast<int>(c.y))}));
        }
        RefDictionary* data = RefDictionary::create();
        data->set("avoid", list);
        return data;
    }
    // A sting of the test skeleton on the cell, flying at once (no pause) to `to`.
    TestMonster* stingFlying(SkeletonCharacter* doze, const PointF& cell, const PointF& to) {
        TestMonster* sting = monster(cell);
        sting->setIsHero(true);
        // Both powers go on before moveTo; added later, they would miss the events sent at the
        // start of the flight.
        sting->addPower(MoveAndCheckCollisionEventHandler::create());
        // Only kTargetInReach is watched, so an empty log means that the sting did not reach its
        // hero, even when it has blown up.
        sting->addPower(RecordingPower::create("sting", {kTargetInReach}, &log));
        moveTo(sting, to, context(doze, sting));
        return sting;
    }
    std::vector<std::string> log;
    // Filled only when a recorder is given its address. Entry i is then the time of log line i, in
    // seconds on the director's clock.
    std::vector<double> times;
};

TEST_F(Movers, AFlierHopsOnEveryFourthTickWhenTheSettingIsThreeAndAtOnceOnHopNow) {
    SettingsStore::getInstance()->setIntegerForKey(SettingsKeys::kRevedizMoveEvery->text(), 3);
    TestMonster* flier = monster(PointF(1, 1));
    flier->setIsHero(true);  // no pause: each hop is over before the next second
    flier->addPower(FlyRandomlyEventHandler::create());
    flier->addPower(RecordingPower::create("flier", {kBeforeJump, kMoveEnded}, &log));
    BaseEventContext* ctx = context(nullptr, flier);
    std::vector<int> hops;
    // With the setting at 3 a hop is due on ticks 4 and 8. The kHopNow at index 2 hops at once and
    // is itself tick 3, so the count reaches 4 at index 3 and 8 at index 7.
    const std::vector<EventType> events{kCountDown, kCountDown, kHopNow, kCountDown, kCountDown,
                                        kCountDown, kCountDown, kCountDown, kCountDown};
    for (std::size_t i = 0; i < events.size(); ++i) {
        log.clear();
        flier->performActionsOnEventWithContext(tickEvent(flier, events[i]), ctx);
        // The log is read before time advances: kBeforeJump is recorded during the call itself, so
        // a line here means that this very event started a hop. The landing is recorded later,
        // while the second below passes.
        if (!log.empty()) hops.push_back(static_cast<int>(i));
        advance(1.0f);
        if (!log.empty()) {
            EXPECT_EQ(log.back(), "flier 15") << "landed on its cell at " << i;
        }
    }
    EXPECT_EQ(hops, (std::vector<int>{2, 3, 7})) << "the hop-now counts as a tick";
}

TEST_F(Movers, AHopLeavesItsCellForOneThatIsNeitherTheLastNorListedToAvoid) {
    SettingsStore::getInstance()->setIntegerForKey(SettingsKeys::kRevedizMoveEvery->text(), 1);
    TestMonster* flier = monster(PointF(0, 0));
    flier->setIsHero(true);
    flier->addPower(FlyRandomlyEventHandler::create());
    BaseEventContext* ctx = context(nullptr, flier);
    // These two form a sliding window over the route. After the first hop from (0, 0) to a cell A,
    // `last` is (0, 0) and `here` is A, so the second hop may land on neither.
    PointF here = cellOf(flier);
    PointF last(0, 0);
    // The target is random, so one hop proves little; thirty give a forbidden cell many chances to
    // turn up. kHopNow makes a hop happen on each round whatever the tick count.
    for (int hop = 0; hop < 30; ++hop) {
        flier->performActionsOnEventWithContext(tickEvent(flier, kHopNow, avoiding({{1, 1}, {2, 2}})), ctx);
        advance(0.5f);
        const PointF now = cellOf(flier);
        EXPECT_NE(now, here) << hop;
        // Before the first hop there is no earlier cell, and `last` merely holds the start.
        if (hop > 0) {
            EXPECT_NE(now, last) << hop;
        }
        EXPECT_NE(now, PointF(1, 1)) << hop;
        EXPECT_NE(now, PointF(2, 2)) << hop;
        EXPECT_TRUE(now.x >= 0 && now.x <= 3 && now.y >= 0 && now.y <= 3) << "a 4-row phone board: x in 0..3";
        last = here;
        here = now;
    }
}

TEST_F(Movers, AFlierWithNoCellLeftToHopToStaysAndLogsIt) {
    SettingsStore::getInstance()->setIntegerForKey(SettingsKeys::kRevedizMoveEvery->text(), 1);
    TestMonster* flier = monster(PointF(1, 1));
    flier->setIsHero(true);
    flier->addPower(FlyRandomlyEventHandler::create());
    flier->addPower(RecordingPower::create("flier", {kBeforeJump, kMoveEnded}, &log));
    BaseEventContext* ctx = context(nullptr, flier);
    std::vector<PointF> everyCell;
    // Lists the 16 cells of the 4 by 4 board with y running fastest, which puts (3, 3) at the end.
    // The removal further down relies on this order.
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) everyCell.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    RefPtr<RefArray> allAvoided(RefArray::create());  // kept past the frames' autorelease
    for (const PointF& c : everyCell) {
        allAvoided->append(RefArray::createWith(
            {BoxedInteger::create(static_cast<int>(c.x)), BoxedInteger::create(static_cast<int>(c.y))}));
    }
    RefPtr<RefDictionary> nowhere(RefDictionary::create());
    // The dictionary refers to this same list, so taking a cell out of the list later changes what
    // the next hop may use without building new event data.
    nowhere->set("avoid", allAvoided.get());
    flier->performActionsOnEventWithContext(tickEvent(flier, kHopNow, nowhere.get()), ctx);
    advance(0.5f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(cellOf(flier), PointF(1, 1));
    EXPECT_EQ(logLinesContaining("No cell to move to"), 1);

    // One free cell: the next hop finds it.
    allAvoided->removeAt(allAvoided->count() - 1);  // (3, 3)
    flier->performActionsOnEventWithContext(tickEvent(flier, kHopNow, nowhere.get()), ctx);
    advance(0.5f);
    EXPECT_EQ(cellOf(flier), PointF(3, 3));
    EXPECT_EQ(log, (std::vector<std::string>{"flier 10", "flier 15"}));
}

TEST_F(Movers, TheGrowerWalksToARandomCellOnEverySixthTickInThreeSeconds) {
    TestMonster* rodaruv = monster(PointF(2, 2));
    rodaruv->addPower(GrowRandomlyEventHandler::create());
    rodaruv->addPower(RecordingPower::create("rodaruv", {kBeforeJump, kAfterMove, kAfterStep, kMoveEnded}, &log, &times));
    BaseEventContext* ctx = context(nullptr, rodaruv);
    // Five ticks leave the log empty; the sixth, sent below with two cells to avoid, starts the
    // walk.
    for (int t = 0; t < 5; ++t) rodaruv->performActionsOnEventWithContext(tickEvent(rodaruv), ctx);
    EXPECT_TRUE(log.empty());
    const double start = director()->getTotalTimeMicros() / 1e6;
    rodaruv->performActionsOnEventWithContext(tickEvent(rodaruv, kCountDown, avoiding({{3, 2}, {1, 2}})), ctx);
    EXPECT_EQ(log, std::vector<std::string>{"rodaruv 10"});
    tick(2);
    EXPECT_EQ(playing(rodaruv, 2), "walk3");
    // Together with the two frames above this stays just inside the first second, when walk3 plays
    // but the figure has not left its cell. The next 2.1 s carry it past the three-second mark.
    advance(0.95f);
    EXPECT_EQ(rodaruv->getPosition(), at(PointF(2, 2))) << "a second of walk3 first";
    advance(2.1f);
    ASSERT_EQ(log, (std::vector<std::string>{"rodaruv 10", "rodaruv 12", "rodaruv 13", "rodaruv 15"}));
    // The second log line is kAfterMove, so times[1] is the arrival, measured from just before the
    // sixth tick.
    EXPECT_NEAR(times[1] - start, 3.0, 0.034);
    const PointF cell = cellOf(rodaruv);
    EXPECT_NE(cell, PointF(2, 2));
    EXPECT_NE(cell, PointF(3, 2));
    EXPECT_NE(cell, PointF(1, 2));
    EXPECT_EQ(playing(rodaruv, 0), "idle") << "fully reset";
}

TEST_F(Movers, TheDirectMoverTravelsToTheCellInOneJump) {
    TestMonster* gecko = monster(PointF(0, 3));
    gecko->setIsHero(true);
    gecko->addPower(MoveDirectlyEventHandler::create());
    gecko->addPower(RecordingPower::create("gecko", {kBeforeJump, kAfterMove, kAfterStep, kMoveEnded}, &log));
    moveTo(gecko, PointF(3, 0), context(nullptr, gecko));
    tick(2);
    EXPECT_EQ(playing(gecko, 2), "travel");
    advance(0.5f);
    EXPECT_EQ(cellOf(gecko), PointF(3, 0));
    // A single 13 for a trip of three columns and three rows shows one jump: a hero walking two
    // cells reports kAfterStep twice in the last test of this group.
    EXPECT_EQ(log, (std::vector<std::string>{"gecko 10", "gecko 12", "gecko 13", "gecko 15"}));
}

TEST_F(Movers, AStingThatStartsInReachBlowsUpOnItsFirstFrameOfFlight) {
    TestMonster* sting = stingFlying(hero("Doze", PointF(1, 1)), PointF(1, 1), PointF(3, 1));
    tick(3);
    EXPECT_EQ(log, std::vector<std::string>{"sting 24"});
    EXPECT_TRUE(sting->getIsDead());
    EXPECT_EQ(playing(sting, 2), "death");
    // The place of the blast is kept to show that death also ends the movement, although the
    // target cell (3, 1) was not reached.
    const PointF stopped = sting->getPosition();
    advance(1.0f);
    EXPECT_EQ(sting->getPosition(), stopped) << "a dead sting flies no further";
    EXPECT_NE(sting->getRootNode()->getParent(), nullptr);
    advance(1.1f);
    EXPECT_EQ(sting->getRootNode()->getParent(), nullptr) << "removed 2 s after the blast";
}

TEST_F(Movers, AStingThatNeverComesInReachBlowsUpAtTheEndOfItsTwoSecondFlight) {
    // The flight from (0, 3) to (1, 3) stays at least four columns away from the hero at (5, 0),
    // so only the end of the flight can set off the blast.
    TestMonster* sting = stingFlying(hero("Doze", PointF(5, 0)), PointF(0, 3), PointF(1, 3));
    advance(1.9f);
    EXPECT_FALSE(sting->getIsDead());
    advance(0.2f);
    EXPECT_TRUE(sting->getIsDead());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(cellOf(sting), PointF(1, 3));
}

TEST_F(Movers, AStingInFlightGoesAtOnceWhenItsHeroLeavesTheScene) {
    // Both moments lie inside the two-second flight, one near its start and one near its end, so
    // the sting cannot have blown up by itself before the hero leaves.
    for (const float leavesAfter : {0.1f, 1.5f}) {
        SCOPED_TRACE(leavesAfter);
        log.clear();
        SkeletonCharacter* doze = hero("Doze", PointF(5, 0));
        TestMonster* sting = stingFlying(doze, PointF(0, 3), PointF(1, 3));
        advance(leavesAfter);
        ASSERT_NE(sting->getRootNode()->getParent(), nullptr);
        doze->onBeforeExit();  // his board is gone
        tick(4);
        EXPECT_EQ(sting->getRootNode()->getParent(), nullptr) << "the sting went with him";
        EXPECT_FALSE(sting->getIsDead()) << "without blowing up";
        // An action still running on the detached node could go on to the blast at the end of the
        // flight.
        EXPECT_EQ(sting->getRootNode()->getNumberOfRunningActions(), 0u);
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(Movers, TheHerosStepsReturnsAndReleasesAreReportedToTheBoard) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
    doze->addPower(NotifySceneOnMoveEventHandler::create());
    moveTo(doze, PointF(2, 0), context(doze, nullptr));
    advance(1.0f);
    // kAfterMove is sent last and must add nothing: the expected list holds two steps for the walk
    // from (0, 0) to (2, 0), then the other two events in the order sent.
    for (EventType type : {kAfterReincarnate, kVictimStateReset, kAfterMove}) {
        doze->performActionsOnEventWithContext(tickEvent(doze, type), context(doze, nullptr));
    }
    EXPECT_EQ(board_->movesReported, (std::vector<int>{kAfterStep, kAfterStep, kAfterReincarnate, kVictimStateReset}));
}

}  // namespace
