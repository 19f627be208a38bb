// The monsters' own decisions: the periodic timer, the magician's appearance
// and revediz swap along the board's count-down chain, Vidavir's land flip
// and the equation hook.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "app/RefVec2.h"
#include "board/grid/LandGrid.h"
#include "board/grid/LandRow.h"
#include "characters/consumables/BaseConsumable.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/BaseEventContext.h"
#include "characters/heroes/Doze.h"
#include "characters/powers/ai/AppearFromAnywhereEventHandler.h"
#include "characters/powers/ai/BasePeriodicActionEventHandler.h"
#include "characters/powers/ai/ChangeBadCharacterEventHandler.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/FlipLandEventHandler.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/SkeletonAnimator.h"
#include "engine/Sprite.h"

using charactertest::RecordingPower;
using charactertest::TestBoard;
using charactertest::TestMonster;

namespace {

// A periodic power with fixed bounds that counts its actions.
class Periodic : public BasePeriodicActionEventHandler {
public:
    // Makes the power and signs it up for the two events the timer lives on: kCountDown starts and
    // advances the wait, kMoveEnded puts it back to idle. The bounds are set before the power is
    // handed out, so they are in place before any event arrives.
    static Periodic* create(int lhs, int rhs) {
        Periodic* power = makeAutoreleased<Periodic>();
        for (EventType type : {kCountDown, kMoveEnded}) power->addApplicableEvent(type);
        power->lhs_ = lhs;
        power->rhs_ = rhs;
        return power;
    }
    // The bounds are fixed at creation and the context is ignored, so the length of the wait does
    // not depend on who is on the board.
    int getWaitTimeoutLhs(EventContext*) override { return lhs_; }
    int getWaitTimeoutRhs(EventContext*) override { return rhs_; }
    // The action does nothing but count. The tests can then tell an action that never came from
    // one that came twice.
    void onPerformPeriodicActionWithContext(TessavonEvent*, EventContext*) override { ++actions; }
    int actions = 0;

private:
    int lhs_ = 0;
    int rhs_ = 0;
};

// The play strategy's end of the count-down chain.
class Strategy : public RefCounted {
public:
    // Unpacks what the swap hands over: an array whose first entry is the event, and in the
    // event's data a second array with the new character's name first and its cell second. That
    // nesting and order are part of the contract between the swap power and the strategy.
    void changeBadCharacter(RefCounted* argument) {
        auto* pair = dynamic_cast<RefArray*>(argument);
        auto* event = pair->atAs<TessavonEvent>(0);
        auto* data = dynamic_cast<RefArray*>(event->getData());
        names.push_back(data->atAs<BoxedString>(0)->text());
        cells.push_back(data->atAs<RefVec2>(1)->getPosition());
    }
    // This list and the next grow together in each call, so the same index in both belongs to the
    // same swap.
    std::vector<std::string> names;
    std::vector<PointF> cells;
};

// The fixture for the magician and the equation hook, and the base of the land flip tests. It
// keeps the magician's two powers in members so that a test can ask or drive them directly,
// outside the event chain.
class MonsterPowers : public CharacterFixture {
protected:
    void SetUp() override {
        // The shared set-up runs first, before anything of this fixture is made.
        CharacterFixture::SetUp();
        strategy.reset(new Strategy());
        // The pointer took a reference of its own in reset(). Releasing the one that came with new
        // leaves it the sole owner, so the strategy goes away together with the fixture.
        strategy->release();
    }
    // A count-down tick as the play strategy raises it on the magician.
    void countDown(SkeletonCharacter* magician, SkeletonCharacter* heroCharacter, SkeletonCharacter* bad) {
        // The event carries the strategy, its selector and the event to be raised at the end. The
        // magician's powers pass these along, which is how a plain tick can finish in a call to
        // changeBadCharacter().
        magician->performActionsOnEventWithContext(
            BaseEvent::createEvent(kCountDown, BoxedInteger::create(60), magician, strategy.get(),
                                   selector_object(Strategy::changeBadCharacter), kSwapBadCharacter),
            context(heroCharacter, bad));
    }
    TestMonster* magician() {
        TestMonster* made = monster(PointF(0, 0));
        // Far outside the board, at a point no appearance starts from. A test can therefore tell
        // that the magician has come simply by seeing that its position is no longer this one.
        made->setPosition(PointF(-500, -500));
        appear.reset(AppearFromAnywhereEventHandler::create());
        swap.reset(ChangeBadCharacterEventHandler::create());
        made->addPower(appear.get());
        made->addPower(swap.get());
        return made;
    }
    // The quarter of the board the magician flew in from.
    int quadrantOf(const PointF& start) const {
        // Numbers the quarters clockwise from the top right: 0 top right, 1 bottom right, 2 bottom
        // left, 3 top left. Here y grows upwards, while the rows of cells count downwards from the
        // top. The numbers must agree with those of getGoodCharacterDirection(), since the tests
        // compare the two.
        const bool right = start.x > TestBoard::kWidth / 2;
        const bool top = start.y > TestBoard::kHeight / 2;
        if (right) return top ? 0 : 1;
        return top ? 3 : 2;
    }

    RefPtr<Strategy> strategy;
    RefPtr<AppearFromAnywhereEventHandler> appear;
    RefPtr<ChangeBadCharacterEventHandler> swap;
    // Filled by the recording powers, in the order in which they hear their events.
    std::vector<std::string> log;
};

// Follows the timer through its states: idle, counting, acting and back to idle. The wait is
// counted in events, the half second after it in time, so the test moves the two separately.
TEST_F(MonsterPowers, APeriodicPowerActsHalfASecondAfterItsWaitAndStaysActingUntilReset) {
    TestMonster* made = monster(PointF(1, 1));
    RefPtr<Periodic> power(Periodic::create(3, 5));
    made->addPower(power.get());
    BaseEventContext* ctx = context(nullptr, made);
    // These events carry neither target nor follow-up event, so nothing continues after the power
    // under test.
    auto raise = [&](EventType type) {
        made->performActionsOnEventWithContext(BaseEvent::createEvent(type, nullptr, made, nullptr, nullptr, kNoEvent),
                                               ctx);
    };
    raise(kCountDown);  // arms: the smaller bound, 3 ticks
    EXPECT_EQ(power->getStatus(), BasePeriodicActionEventHandler::kCounting);
    for (int tick = 0; tick < 3; ++tick) {
        // Time passes before each tick, not after it. When the loop ends, the third tick has just
        // been raised and none of its half second has run, so there must be no action yet.
        advance(1.0f);
        raise(kCountDown);
    }
    EXPECT_EQ(power->actions, 0);
    // 0.45 seconds after the last tick is still too early. The next 0.1 make it 0.55, just past
    // the half second.
    advance(0.45f);
    EXPECT_EQ(power->actions, 0);
    advance(0.1f);
    EXPECT_EQ(power->actions, 1);
    EXPECT_EQ(power->getStatus(), BasePeriodicActionEventHandler::kActing);
    // Five ticks would be more than enough to arm the timer again and sit out a wait of three. The
    // count must stay at 1, because only a reset leads out of kActing.
    for (int tick = 0; tick < 5; ++tick) raise(kCountDown);
    advance(1.0f);
    EXPECT_EQ(power->actions, 1) << "ticks while acting are ignored";

    raise(kMoveEnded);
    EXPECT_EQ(power->getStatus(), BasePeriodicActionEventHandler::kIdle);
    raise(kCountDown);
    // No time passes here, which shows that the wait is counted in ticks alone. The third tick
    // schedules the action, and the reset below comes before its half second is up.
    for (int tick = 0; tick < 3; ++tick) raise(kCountDown);
    raise(kMoveEnded);  // reset before the delayed action fires
    advance(1.0f);
    EXPECT_EQ(power->actions, 1) << "a reset cancels the scheduled action";
}

// Checks how a hero's cell is turned into a quarter of the board, on which the choice of the
// magician's own quarter rests.
TEST_F(MonsterPowers, TheHerosQuarterOfTheBoard) {
    TestMonster* made = magician();
    struct Case {
        PointF cell;
        int quadrant;
    };
    // The cells lie close to the dividing lines: column 3 already counts as right and column 2
    // still as left, row 2 is still top and row 3 already bottom. So (3, 2) is quarter 0 and (0,
    // 3) is quarter 2.
    for (const Case& c : {Case{{3, 2}, 0}, Case{{5, 0}, 0}, Case{{4, 3}, 1}, Case{{0, 3}, 2}, Case{{2, 0}, 3},
                          Case{{0, 2}, 3}}) {
        SkeletonCharacter* doze = hero("Doze", c.cell);
        EXPECT_EQ(appear->getGoodCharacterDirection(context(doze, made))->getValue(), c.quadrant)
            << c.cell.x << "," << c.cell.y;
        // Each case has a hero of its own, so the previous one leaves the board first.
        doze->removeFromParentAndCleanup();
    }
}

// The whole chain driven by ticks alone: the wait, the appearance, the flight, the magic and then
// the swap.
TEST_F(MonsterPowers, TheMagicianAppearsAfterTwelveToSixteenTicksInAQuarterWithoutTheHero) {
    SkeletonCharacter* doze = hero("Doze", PointF(4, 0));  // top right
    TestMonster* bad = monster(PointF(2, 2));
    TestMonster* made = magician();
    countDown(made, doze, bad);  // arms
    int ticks = 0;
    // Ends as soon as the magician has left its waiting place. The limit of 20 ends the loop also
    // when it never comes; the upper bound below then reports the failure.
    while (made->getPosition() == PointF(-500, -500) && ticks < 20) {
        advance(1.0f);
        countDown(made, doze, bad);
        ++ticks;
    }
    EXPECT_GE(ticks, 12);
    // With a wait of 16 ticks the sixteenth schedules the appearance. Its half second runs out in
    // the second that opens the seventeenth round, and that round is still counted, which gives
    // 17.
    EXPECT_LE(ticks, 17) << "the last tick of the wait plus the half second";
    const PointF start = made->getPosition();
    EXPECT_NE(quadrantOf(start), 0) << "never in the hero's quarter";
    const SizeF box = made->getRootNode()->getBoundingBox().size;
    // The flight in takes one second; the extra 0.05 make sure that it is over.
    advance(1.05f);
    const PointF end = made->getPosition();
    const float W = TestBoard::kWidth;
    const float H = TestBoard::kHeight;
    // The magician stops a tenth of the board away from its corner. Its x is the middle of its box
    // and its y the lower edge: with a board 1000 wide and a box 200 wide, x is 800 on the right
    // and 200 on the left. At the top the whole height of the box is taken off as well.
    switch (quadrantOf(start)) {
        case 1: EXPECT_EQ(end, PointF(W - box.width / 2 - W / 10, H / 10)); break;
        case 2: EXPECT_EQ(end, PointF(box.width / 2 + W / 10, H / 10)); break;
        // Quarter 0 was ruled out above, so this branch stands for quarter 3, the top left.
        default: EXPECT_EQ(end, PointF(box.width / 2 + W / 10, H - box.height - H / 10)); break;
    }
    advance(0.55f);
    EXPECT_EQ(playing(made, 2), "magic");
    // The magic is already playing, but the swap must not have reached the strategy. It belongs
    // after the animation, within the next second.
    EXPECT_TRUE(strategy->names.empty());
    advance(1.0f);
    EXPECT_EQ(strategy->names.size(), 1u) << "the swap followed the appearance";
}

// The quarter is chosen by chance, so a single appearance proves little. This repeats the choice
// often enough to see each permitted quarter.
TEST_F(MonsterPowers, OverManyAppearancesTheHerosQuarterIsNeverChosen) {
    // One hero cell for each quarter: (4, 0) is 0, (5, 3) is 1, (1, 3) is 2 and (0, 0) is 3.
    for (const PointF& heroCell : {PointF(4, 0), PointF(5, 3), PointF(1, 3), PointF(0, 0)}) {
        SkeletonCharacter* doze = hero("Doze", heroCell);
        TestMonster* made = magician();
        BaseEventContext* ctx = context(doze, nullptr);
        const int heroQuarter = appear->getGoodCharacterDirection(ctx)->getValue();
        std::set<int> seen;
        // If the three permitted quarters are equally likely, the chance that one of them never
        // comes up in 40 rounds is below one in a million, so a failure points to the code and not
        // to bad luck.
        for (int i = 0; i < 40; ++i) {
            // Ends the flight begun in the round before, so that it cannot move the magician while
            // the new start is being read.
            made->stopAllActions();
            // Calls the action itself and so skips the wait and the half second, which the test
            // before this one covers.
            appear->onPerformPeriodicActionWithContext(
                BaseEvent::createEvent(kCountDown, nullptr, made, nullptr, nullptr, kNoEvent), ctx);
            seen.insert(quadrantOf(made->getPosition()));
        }
        EXPECT_EQ(seen.count(heroQuarter), 0u) << "hero in quarter " << heroQuarter;
        EXPECT_EQ(seen.size(), 3u) << "the three other quarters all come up";
        doze->removeFromParentAndCleanup();
    }
}

// Wherever it comes from, the magician starts wholly off the screen, just
// beyond the corner of its quarter, and flies in from there.
TEST_F(MonsterPowers, TheMagicianStartsJustBeyondTheCornerOfItsQuarter) {
    const float W = TestBoard::kWidth;
    const float H = TestBoard::kHeight;
    std::set<int> seen;
    // One hero cell alone would leave a quarter out. With the hero first in quarter 3 and then in
    // quarter 0, the two rounds together allow all four.
    for (const PointF& heroCell : {PointF(0, 0), PointF(5, 0)}) {  // leaves out quarters 3, then 0
        SkeletonCharacter* doze = hero("Doze", heroCell);
        TestMonster* made = magician();
        for (int i = 0; i < 30; ++i) {
            made->stopAllActions();
            appear->onPerformPeriodicActionWithContext(
                BaseEvent::createEvent(kCountDown, nullptr, made, nullptr, nullptr, kNoEvent), context(doze, nullptr));
            const PointF start = made->getPosition();
            const SizeF box = made->getRootNode()->getBoundingBox().size;
            const int quarter = quadrantOf(start);
            // The corners in the order of the quarter numbers. On a board of 1000 by 800 with a
            // box of 100 by 200, quarter 0 starts at (1100, 1000) and quarter 2 at (-100, -200).
            const PointF corner[] = {{W + box.width, H + box.height}, {W + box.width, -box.height},
                                     {-box.width, -box.height}, {-box.width, H + box.height}};
            EXPECT_NEAR(start.x, corner[quarter].x, 0.01f) << "quarter " << quarter;
            EXPECT_NEAR(start.y, corner[quarter].y, 0.01f) << "quarter " << quarter;
            const RectF at = made->getRootNode()->getBoundingBox();
            const float edge = 0.01f;  // it may touch the screen's edge, no more
            // Being beyond one edge is enough to be out of sight, hence the "or" between the four
            // sides. The check uses the real box, so it would also notice a corner that is right
            // in number but leaves a part of the figure showing.
            EXPECT_TRUE(at.getMaxX() <= edge || at.getMinX() >= W - edge || at.getMaxY() <= edge ||
                        at.getMinY() >= H - edge)
                << "quarter " << quarter << " shows the magician";
            seen.insert(quarter);
        }
        doze->removeFromParentAndCleanup();
    }
    EXPECT_EQ(seen.size(), 4u) << "every quarter came up";
}

// Starts the chain at kAfterAppear, without an appearance, and follows the swap from the warning
// to the bad character up to the call on the strategy.
TEST_F(MonsterPowers, TheSwapHidesTheBadCharacterAndHandsTheStrategyANewRevedizOnTheBorder) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
    TestMonster* bad = monster(PointF(2, 2));
    bad->addPower(RecordingPower::create("bad", {kBeforeBadCharacterSwap}, &log));
    TestMonster* made = magician();
    made->addPower(RecordingPower::create("magician", {kSwapBadCharacter, kSwapRefused}, &log));
    // With a single name to choose from the result is certain, so the test does not depend on
    // chance.
    swap->setRevedizNames(RefArray::createWith({BoxedString::create("Hypno")}));
    made->performActionsOnEventWithContext(
        BaseEvent::createEvent(kAfterAppear, nullptr, made, strategy.get(),
                               selector_object(Strategy::changeBadCharacter), kSwapBadCharacter),
        context(doze, bad));
    // The recorders write their name and the event's number. The bad character hears 51, the
    // warning, before the magician hears 49, the swap. The refusal, 50, must not appear although
    // the magician's recorder listens for it.
    EXPECT_EQ(log, (std::vector<std::string>{"bad 51", "magician 49"}));
    // The old character is put out of play in two ways: it no longer passes events on and it is no
    // longer shown.
    EXPECT_FALSE(bad->getIsEventPropogationEnabled());
    EXPECT_FALSE(bad->isVisible());
    EXPECT_EQ(board_->sounds, std::vector<std::string>{"Assets/audio/sounds/appear.aac"});
    // The strategy is not called within the same pass of events. Its call comes with the next
    // tick, when the handling of kAfterAppear is over.
    EXPECT_TRUE(strategy->names.empty());
    tick();
    ASSERT_EQ(strategy->names, std::vector<std::string>{"Hypno"});
    const PointF cell = strategy->cells[0];
    // The cell must lie on the outer ring of the cells 0 to 3 in both directions. (0, 2) or (3, 1)
    // would do, (1, 2) would not.
    const bool onBorder = cell.x == 0 || cell.x == 3 || cell.y == 0 || cell.y == 3;
    EXPECT_TRUE(onBorder && cell.x >= 0 && cell.x <= 3 && cell.y >= 0 && cell.y <= 3) << cell.x << "," << cell.y;
}

// No repeat means no name twice in a row; an earlier name may come back later. The rule needs at
// least two names, so the lists of one and of none have answers of their own.
TEST_F(MonsterPowers, RevedizIndexesNeverRepeatAndTheFirstSwapAvoidsTheFirstName) {
    struct Case {
        const char* name;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{"one name", {"Hypno"}}, Case{"three names", {"Hypno", "DarkFly", "Platos"}},
                          Case{"none met yet", {}}}) {
        SCOPED_TRACE(c.name);
        strategy->names.clear();
        SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
        TestMonster* made = magician();
        RefArray* names = RefArray::create();
        for (const std::string& n : c.names) names->append(BoxedString::create(n));
        swap->setRevedizNames(names);
        // Twelve swaps in a row give the random choice room to break the rule. Each gets a new bad
        // character, since a swap hides the one it was given.
        for (int i = 0; i < 12; ++i) {
            TestMonster* bad = monster(PointF(2, 2));
            // Calls the swap power directly, so no other power of the magician takes part.
            swap->applyOnEventWithContext(BaseEvent::createEvent(kAfterAppear, nullptr, made, strategy.get(),
                                                                 selector_object(Strategy::changeBadCharacter),
                                                                 kSwapBadCharacter),
                                          context(doze, bad));
        }
        tick();
        // A single tick is expected to deliver all twelve calls. This check also protects the
        // reading of the first name below.
        ASSERT_EQ(strategy->names.size(), 12u);
        if (c.names.empty()) {
            // Without any names the swap falls back on the class name of the character being
            // replaced, so the same kind comes back.
            EXPECT_EQ(strategy->names[0], "TestMonster") << "the bad character's own class";
        } else if (c.names.size() == 1) {
            for (const std::string& n : strategy->names) EXPECT_EQ(n, "Hypno");
        } else {
            // The very first choice already avoids the entry at index 0. From the list Hypno,
            // DarkFly, Platos, a run may begin DarkFly, Platos, DarkFly but not with Hypno.
            EXPECT_NE(strategy->names[0], c.names[0]);
            for (std::size_t i = 1; i < strategy->names.size(); ++i) {
                EXPECT_NE(strategy->names[i], strategy->names[i - 1]) << i;
            }
        }
    }
}

// The refusal and its clean-up: no swap, the flight home, and a pause before the power may start
// again.
TEST_F(MonsterPowers, AHeroUnderAnotherPowerRefusesTheSwapAndTheMagicianGoesHome) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
    TestMonster* bad = monster(PointF(2, 2));
    TestMonster* made = magician();
    made->addPower(RecordingPower::create("magician", {kSwapBadCharacter, kSwapRefused}, &log));
    // The character's own position is set first as the place to return to. The root node is then
    // moved alone, so the magician stands on the board and has a way to fly back.
    made->setPosition(PointF(-200, 900));  // the origin it flew in from
    made->getRootNode()->setPosition(PointF(300, 400));
    // This flag is what makes the swap refuse: a hero already held by one power must not have its
    // opponent exchanged in the middle of it.
    doze->setIsVictimOfOpponentsPower(true);
    made->performActionsOnEventWithContext(
        BaseEvent::createEvent(kAfterAppear, nullptr, made, strategy.get(),
                               selector_object(Strategy::changeBadCharacter), kSwapBadCharacter),
        context(doze, bad));
    // Only 50, the refusal, reaches the magician. The same recorder also listens for 49, so its
    // absence shows that the swap was never announced.
    EXPECT_EQ(log, std::vector<std::string>{"magician 50"});
    EXPECT_TRUE(bad->isVisible());
    EXPECT_TRUE(board_->sounds.empty()) << "no sound";
    // Set by hand, because the chain was started without an appearance. Without it there would be
    // no acting state for the power to be freed from.
    appear->setStatus(BasePeriodicActionEventHandler::kActing);
    // Past 1.5 seconds, the half second of waiting and the one second of flight.
    advance(1.6f);
    EXPECT_EQ(made->getPosition(), PointF(-200, 900)) << "home after 0.5 s and a 1 s flight";
    // Now 4.4 seconds in. The pause of 3 seconds counts from the arrival at 1.5 and ends at 4.5,
    // so the power must still be acting; the next 0.2 lead to 4.6 and past the end.
    advance(2.8f);
    EXPECT_EQ(appear->getStatus(), BasePeriodicActionEventHandler::kActing);
    advance(0.2f);
    EXPECT_EQ(appear->getStatus(), BasePeriodicActionEventHandler::kIdle) << "3 s later it may come again";
    EXPECT_TRUE(strategy->names.empty());
}

// Adds the two things the land flip tests repeat: a monster with Vidavir's flip power, and the end
// of a hero's step that sets it off.
class LandFlip : public MonsterPowers {
protected:
    // Carries the flip power alone, on a plain test monster, so none of Vidavir's other powers can
    // interfere.
    TestMonster* vidavir(const PointF& cell) {
        TestMonster* made = monster(cell);
        made->addPower(FlipLandEventHandler::create());
        return made;
    }
    // The hero's step ends: kAfterStep raised on it, as its walk raises it.
    void stepEnds(SkeletonCharacter* doze, SkeletonCharacter* bad) {
        // The event goes to the hero although the power belongs to the monster. It reaches the
        // monster through the context, which names both sides.
        doze->performActionsOnEventWithContext(
            BaseEvent::createEvent(kAfterStep, RefVec2::create(cellOf(doze)), doze, nullptr, nullptr, kNoEvent),
            context(doze, bad));
    }
};

// Follows one flip from the step that triggers it to the tidying up afterwards, at fixed moments.
// The advances add up: 0.2, 0.45, 1.45, 4.25 and 5.85 seconds after the step.
TEST_F(LandFlip, VidavirFlipsTheRowOfAHeroDirectlyAboveIt) {
    SkeletonCharacter* doze = hero("Doze", PointF(2, 1));
    doze->addPower(RecordingPower::create("hero", {kHaltMove, kDied}, &log));
    TestMonster* bad = vidavir(PointF(2, 2));
    bad->addPower(RecordingPower::create("vidavir", {kHaltMove}, &log));
    LandRow* row = board_->getLandGrid()->getRowForGridPositionY(1);
    // Holds the row's picture and notes its place and layer beforehand. During the flip it moves
    // to another parent and back, and these values are what it must return to.
    RefPtr<Sprite> sprite(row->getSprite());
    const PointF spritePosition = sprite->getPosition();
    const int spriteZ = sprite->getLocalZOrder();

    stepEnds(doze, bad);
    // kHaltMove on the hero, then on Vidavir: each heard by the other side first.
    const std::vector<std::string> halts{"vidavir other 16", "hero 16", "hero other 16", "vidavir 16"};
    EXPECT_EQ(log, halts);
    EXPECT_TRUE(doze->getIsVictimOfOpponentsPower());
    EXPECT_EQ(doze->getCharacterNode()->getSlotAttachment("expressions"), "surprised");
    advance(0.2f);
    EXPECT_GT(bad->getPosition().y, at(PointF(2, 2)).y) << "Vidavir hops";
    advance(0.25f);
    // An ASSERT, because the lines after it take the parent to be the pivot; with the board in its
    // place they would check the wrong node.
    ASSERT_NE(sprite->getParent(), board_) << "the row hangs on a pivot at the hero";
    RefPtr<SceneNode> pivot(sprite->getParent());
    EXPECT_EQ(pivot->getPosition(), doze->getPosition());
    // The picture's position now counts from the pivot, so the two are added to get its place on
    // the board. With the pivot at (200, 300) and the row at (400, 300), the picture would have to
    // be at (200, 0).
    EXPECT_EQ(sprite->getPosition() + pivot->getPosition(), spritePosition) << "it does not jump on screen";
    advance(1.0f);
    EXPECT_NEAR(pivot->getRotation(), -180.0f, 0.5f) << "turned over";
    EXPECT_NEAR(doze->getRootNode()->getRotation(), -180.0f, 0.5f) << "and the hero with it";
    advance(2.8f);  // 4.25 s in: the fall is over
    // The log keeps growing, so the three entries of the defeat are added to the four of the halt.
    // The recorded 7 is kDied and must come last.
    std::vector<std::string> fallen = halts;
    // The defeat: the reincarnation, attached before the recorder, halts the hero first.
    for (const char* e : {"vidavir other 16", "hero 16", "hero 7"}) fallen.push_back(e);
    EXPECT_EQ(log, fallen);
    EXPECT_LT(doze->getPosition().y, 0.0f) << "fallen off the screen";
    // The board gets its row back in full: same parent, same place and same layer. A later flip or
    // a redraw of the board could otherwise find the row elsewhere.
    EXPECT_EQ(sprite->getParent(), board_) << "the row is back";
    EXPECT_EQ(sprite->getPosition(), spritePosition);
    EXPECT_EQ(sprite->getLocalZOrder(), spriteZ);
    advance(1.6f);
    // The test's own reference keeps the pivot alive so that it can still be asked. Having no
    // parent shows that it was taken off the board and not left there empty.
    EXPECT_EQ(pivot->getParent(), nullptr);
}

// Each case breaks one condition and leaves the others as they should be, so a failure names the
// condition that is no longer checked.
TEST_F(LandFlip, NothingHappensUnlessTheHeroIsRightAboveOrBelowALivingVidavir) {
    struct Case {
        const char* name;
        PointF heroCell;
        bool vidavirDead;
        bool heroVictim;
    };
    // Vidavir stands at (2, 2). The first four cases put the hero in a cell that is not directly
    // above or below. The last two use cells that would do, (2, 1) and (2, 3), and fail on the
    // state of one of the two characters instead.
    for (const Case& c : {Case{"diagonal", {3, 1}, false, false}, Case{"beside", {3, 2}, false, false},
                          Case{"in its own cell", {2, 2}, false, false},
                          Case{"two rows up", {2, 0}, false, false}, Case{"dead Vidavir", {2, 1}, true, false},
                          Case{"hero already a victim", {2, 3}, false, true}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        SkeletonCharacter* doze = hero("Doze", c.heroCell);
        doze->addPower(RecordingPower::create("hero", {kHaltMove}, &log));
        TestMonster* bad = vidavir(PointF(2, 2));
        bad->setIsDead(c.vidavirDead);
        if (c.heroVictim) doze->setIsVictimOfOpponentsPower(true);
        stepEnds(doze, bad);
        EXPECT_TRUE(log.empty());
        // The flag must be as it was before the step: still false in the first five cases and
        // still true in the last. A refused flip may neither take the hero nor free it from the
        // other power.
        EXPECT_EQ(doze->getIsVictimOfOpponentsPower(), c.heroVictim);
        // Both leave the board, so the next case does not find two heroes or two monsters on it.
        doze->removeFromParentAndCleanup();
        bad->removeFromParentAndCleanup();
    }
}

// The hero is taken before it is known whether the row can turn. If the row has no picture, the
// hero must be freed again or it would stay held for good.
TEST_F(LandFlip, AFlipThatCannotStartGivesTheHeroBack) {
    SkeletonCharacter* doze = hero("Doze", PointF(2, 1));
    doze->addPower(RecordingPower::create("hero", {kDied}, &log));
    TestMonster* bad = vidavir(PointF(2, 2));
    // No row picture under the hero to turn over.
    board_->getLandGrid()->getRowForGridPositionY(1)->getSprite()->removeFromParent(true);
    // Orders the flip itself, without a step and the conditions that go with it, so that only its
    // start is tested.
    bad->performActionsOnEventWithContext(
        BaseEvent::createEvent(kFlipLandNow, nullptr, bad, nullptr, nullptr, kNoEvent), context(doze, bad));
    // Already held in the same pass as the order, before any time has gone by. The release is only
    // looked for after two seconds.
    EXPECT_TRUE(doze->getIsVictimOfOpponentsPower());
    advance(2.0f);
    // The hero's recorder listens for its death alone. An empty log means that the flip ended
    // without a defeat.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(doze->getIsVictimOfOpponentsPower()) << "back in the learner's hands";
}

// The surprised face belongs to Doze. Another hero must go through the same flip and fall with its
// own face left alone.
TEST_F(LandFlip, AHeroThatIsNotDozeIsFlippedWithoutAChangeOfFace) {
    // The hero stands below the monster here, at (4, 3) under (4, 2), so this also covers the
    // direction that the long flip test leaves out.
    SkeletonCharacter* zavo = hero("Zavo", PointF(4, 3));
    zavo->addPower(RecordingPower::create("hero", {kDied}, &log));
    TestMonster* bad = vidavir(PointF(4, 2));
    bad->performActionsOnEventWithContext(
        BaseEvent::createEvent(kFlipLandNow, nullptr, bad, nullptr, nullptr, kNoEvent), context(zavo, bad));
    EXPECT_EQ(zavo->getCharacterNode()->getSlotAttachment("jaw"), "jaw_happy");
    // A little past the 4.25 seconds at which the fall is over in the long flip test, so the death
    // must have been raised exactly once by now.
    advance(4.3f);
    EXPECT_EQ(log, std::vector<std::string>{"hero 7"});
}

// When its move ends, the monster reports itself and the candy under it to the scene. The report
// is made even when there is no candy.
TEST_F(MonsterPowers, AMonsterEndingItsMoveLetsTheSceneChangeTheCandysEquation) {
    TestMonster* made = monster(PointF(1, 1));
    made->addPower(ChangeEquationEventHandler::create());
    auto moveEnds = [&] {
        made->performActionsOnEventWithContext(
            BaseEvent::createEvent(kMoveEnded, nullptr, made, nullptr, nullptr, kNoEvent), context(nullptr, made));
    };
    // The first move ends on an empty cell, before the candy is put there. This gives the null
    // entry that is checked below.
    moveEnds();
    // The same cell as the monster's, so the power has to find the candy by the monster's
    // position.
    BaseConsumable* candy = board_->putCandy(PointF(1, 1), 12);
    moveEnds();
    // Both moves must have been reported; the check also protects the two readings by index that
    // follow.
    ASSERT_EQ(board_->answerChanges.size(), 2u);
    EXPECT_EQ(board_->answerChanges[0].second, nullptr) << "no candy under it";
    EXPECT_EQ(board_->answerChanges[1].second, candy);
    EXPECT_EQ(board_->answerChanges[1].first, made);
}

}  // namespace
