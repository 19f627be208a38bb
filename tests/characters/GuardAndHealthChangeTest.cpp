// The guard that patrols its stretch of a designed level's row, and the
// health-change power that shows a new life status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/EventHandlerCollection.h"
#include "characters/powers/ai/GuardRegionEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/BaseAttackEventHandler.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"

using charactertest::RecordingPower;
using charactertest::TestMonster;

namespace {

// Both helpers share one log: each recording power is handed its address and appends a line such
// as "guard 15", the power's label followed by the event's number, so tests compare strings in the
// order of events.
class GuardAndHealthChange : public CharacterFixture {
protected:
    TestMonster* guard(const PointF& origin, int range) {
        TestMonster* made = monster(origin);
        made->setMovementRange(range);
        // The patrol power has to be added first, because the test of the waits fetches it as
        // handler 0 and casts it without a check.
        made->addPower(GuardRegionEventHandler::create());
        made->addPower(MoveTowardsTargetEventHandler::create());
        made->addPower(RecordingPower::create("guard", {kMoveTo, kMoveEnded}, &log));
        return made;
    }
    // Sends one tick and then lets a second of engine time pass, so waits and walks started by a
    // tick get time to run before the next. The number sent falls from 100 by one per tick within
    // a call; a call for a single second sends 100.
    void tickEverySecond(EventType type, SkeletonCharacter* target, BaseEventContext* ctx, int seconds) {
        for (int i = 0; i < seconds; ++i) {
            target->performActionsOnEventWithContext(
                BaseEvent::createEvent(type, BoxedInteger::create(100 - i), target, nullptr, nullptr, kNoEvent), ctx);
            advance(1.0f);
        }
    }
    std::vector<std::string> log;
};

TEST_F(GuardAndHealthChange, AGuardPatrolsFromEndToEndOfItsRegionOnTheLevelsTicksOnly) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 3));
    TestMonster* snagon = guard(PointF(3, 1), 2);
    BaseEventContext* ctx = context(doze, snagon);

    tickEverySecond(kCountDown, snagon, ctx, 30);
    EXPECT_TRUE(log.empty()) << "the board's count-down does not move a guard";
    EXPECT_EQ(cellOf(snagon), PointF(3, 1));

    std::vector<PointF> ends;
    // The limit of 90 seconds makes a guard that never walks fail at the comparison below instead
    // of looping for good.
    for (int second = 0; second < 90 && ends.size() < 3; ++second) {
        // Remembering the old length means each log entry is looked at once, so an arrival from an
        // earlier second is not counted again.
        const std::size_t before = log.size();
        tickEverySecond(kLevelCountDown, snagon, ctx, 1);
        for (std::size_t i = before; i < log.size(); ++i) {
            if (log[i] == "guard 15") ends.push_back(cellOf(snagon));
        }
    }
    // Home is column 3 and the range 2, so the ends are 3 - 2 = 1 and 3 + 2 = 5. The guard starts
    // between them and therefore goes left first, then right, then left again.
    EXPECT_EQ(ends, (std::vector<PointF>{PointF(1, 1), PointF(5, 1), PointF(1, 1)}));
}

// The region is measured from the cell the monster was created on, (3,1). With range 2, standing
// on (1,1) gives (5,1) and standing on (4,1) gives (1,1). Cell (1,3) has the left end's column but
// another row, so it too leads to (1,1). With range 0 both ends fall together on (3,1).
TEST_F(GuardAndHealthChange, AGuardAnywhereButOnItsLeftEndIsSentToTheLeftEnd) {
    struct Case {
        const char* name;
        PointF standing;
        int range;
        PointF next;
    };
    for (const Case& c : {Case{"on its left end", {1, 1}, 2, {5, 1}}, Case{"on its right end", {5, 1}, 2, {1, 1}},
                          Case{"in between", {4, 1}, 2, {1, 1}}, Case{"off its row", {1, 3}, 2, {1, 1}},
                          Case{"range 0 at home", {3, 1}, 0, {3, 1}}, Case{"range 0 away", {0, 0}, 0, {3, 1}}}) {
        SCOPED_TRACE(c.name);
        TestMonster* g = monster(PointF(3, 1));
        g->setMovementRange(c.range);
        // Shifting the root node after creation changes where the guard stands and leaves its home
        // at (3,1).
        g->getRootNode()->setPosition(at(c.standing));
        // The power is asked directly and never added to the monster, so its choice shows without
        // any waiting or walking.
        RefPtr<GuardRegionEventHandler> power(GuardRegionEventHandler::create());
        const PointF next = power->findNextDestinationWithEventWithContext(
            BaseEvent::createEvent(kLevelCountDown, nullptr, g, nullptr, nullptr, kNoEvent), context(nullptr, g));
        EXPECT_EQ(next, c.next);
        g->removeFromParentAndCleanup();
    }
}

TEST_F(GuardAndHealthChange, AWalkThatEndsOrIsInterruptedStartsANewWait) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 3));
    TestMonster* g = guard(PointF(3, 1), 2);
    // The cast relies on guard() having added this power before the others.
    auto* power = static_cast<GuardRegionEventHandler*>(g->getPowers()->getHandlers()->at(0));
    BaseEventContext* ctx = context(doze, g);
    tickEverySecond(kLevelCountDown, g, ctx, 1);
    EXPECT_EQ(power->getStatus(), BasePeriodicActionEventHandler::kCounting);
    for (EventType reset : {kMoveEnded, kAfterReincarnate, kStopAfterStep, kHaltMove}) {
        // The status is forced back to acting for every event, since the previous one left the
        // power idle and the next check would otherwise prove nothing.
        power->setStatus(BasePeriodicActionEventHandler::kActing);
        g->performActionsOnEventWithContext(BaseEvent::createEvent(reset, nullptr, g, nullptr, nullptr, kNoEvent),
                                            ctx);
        EXPECT_EQ(power->getStatus(), BasePeriodicActionEventHandler::kIdle) << reset;
    }
}

// The attack base is given a status, an event and a context, and the monster's health-change power
// must turn that into an animation and reports. Wounds give one entry, 46; death gives 46 and then
// 47, in that order.
TEST_F(GuardAndHealthChange, ANewLifeStatusPlaysItsAnimationThenReportsItAndAFatalOneReportsTheDeathToo) {
    struct Case {
        const char* name;
        LifeStatus status;
        const char* animation;
        std::vector<std::string> reported;
    };
    for (const Case& c : {Case{"wounded", kWounded, "wounded", {"monster 46"}},
                          Case{"badly wounded", kBadlyWounded, "badly_wounded", {"monster 46"}},
                          Case{"dead", kDead, "death", {"monster 46", "monster 47"}}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        TestMonster* m = monster(PointF(2, 2));
        m->addPower(HealthChangeEventHandler::create());
        m->addPower(RecordingPower::create("monster", {kHealthChangeShown, kDeathShown}, &log));
        SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
        doze->addPower(RecordingPower::create("hero", {kHealthChangeShown, kDeathShown}, &log));
        // What the base of the attacks raises on the character opposite.
        RefPtr<BaseAttackEventHandler> attack(makeAutoreleased<BaseAttackEventHandler>());
        // The array's order matters: boxed status, event, context. The event belongs to the hero,
        // so the character opposite, whose status changes, is the monster.
        attack->updateDeathStatusOfOtherCharacter(RefArray::createWith(
            {BoxedInteger::create(c.status),
             BaseEvent::createEvent(kAfterMove, nullptr, doze, nullptr, nullptr, kNoEvent), context(doze, m)}));
        advance(1.05f);  // the idle cycle ends, the reaction plays
        EXPECT_EQ(posedBy(m, m->getTopTrack()), c.animation);
        advance(1.0f);
        // The hero's recorder writes to the same log, so the entries are narrowed to those that
        // begin with the monster's label.
        std::vector<std::string> own;
        for (const std::string& e : log) {
            if (e.rfind("monster", 0) == 0) own.push_back(e);
        }
        EXPECT_EQ(own, c.reported);
        // Both characters leave the board because the next case puts new ones on the same cells.
        m->removeFromParentAndCleanup();
        doze->removeFromParentAndCleanup();
    }
}

}  // namespace
