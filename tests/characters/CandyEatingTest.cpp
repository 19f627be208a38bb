// Eating at the end of a walk: which candy a character eats, what the board
// hears, the eating sounds, a wrong candy's defeat and reincarnation, candies
// reported by the peer, the candy lifted for the hero's last step, and the
// monsters' choice of candies.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "app/RefVec2.h"
#include "app/TessavonRandom.h"
#include "characters/consumables/BaseConsumable.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/BaseEventContext.h"
#include "characters/events/EventHandlerCollection.h"
#include "characters/powers/candy/ChooseCandyTargetEventHandler.h"
#include "characters/powers/candy/CollectCandyEventHandler.h"
#include "characters/powers/candy/FollowDozeTargetEventHandler.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "characters/powers/reactions/ReincarnationEventHandler.h"
#include "engine/RefArray.h"

using charactertest::RecordingPower;
using charactertest::TestMonster;

namespace {

constexpr int kWrongTag = 17;  // a wrong candy carries its answer's value

// Holds the steps the eating tests share. The board records what it is told, so a test moves a
// character or raises an event, then reads the verdicts, sounds, collected cells and lost lives
// from the board.
class CandyEating : public CharacterFixture {
protected:
    // A monster that walks and eats like the solo board's opponent.
    TestMonster* eater(const PointF& cell) {
        TestMonster* made = monster(cell);
        made->setIsHero(false);
        // The three powers work through events: the walk ends in a move-ended event, on which the
        // collector looks for a candy, and a wrong candy's defeat is then taken up by the
        // reincarnation.
        made->addPower(MoveTowardsTargetEventHandler::create());
        made->addPower(CollectCandyEventHandler::create());
        made->addPower(ReincarnationEventHandler::create());
        return made;
    }
    // Sends one event straight to the powers of the target, which is also the event's own
    // character. Tests use it to reach the eating code without a walk and without waiting.
    void raise(SkeletonCharacter* target, EventType type, RefCounted* data, BaseEventContext* ctx) {
        target->performActionsOnEventWithContext(BaseEvent::createEvent(type, data, target, nullptr, nullptr, kNoEvent),
                                                 ctx);
    }
    // Reduces the board's verdicts to their kinds in the order they came, so one comparison checks
    // number, order and kind together.
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const auto& v : board_->verdicts) out.push_back(v.kind);
        return out;
    }
    // Filled by the recording power with its name and the number of each event it hears, such as
    // "hero 8".
    std::vector<std::string> log;
};

TEST_F(CandyEating, TheHeroEatsOnlyTheCandyTheLearnerSelectedAndAMonsterEatsWhatItStandsOn) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
    // The last argument says whether the learner selected the candy. Here it is false, so the hero
    // who ends on it gets a neutral verdict and the candy stays for the monster to eat.
    BaseConsumable* candy = board_->putCandy(PointF(1, 0), BaseConsumable::kCorrectTag, false);
    moveTo(doze, PointF(1, 0), context(doze, nullptr));
    advance(0.6f);
    ASSERT_EQ(kinds(), std::vector<std::string>{"neutral"});
    EXPECT_EQ(board_->verdicts[0].candy, candy);
    EXPECT_TRUE(board_->collectedAt.empty());

    // The hero's neutral verdict is cleared first, so that the list below holds the monster's
    // verdict alone.
    board_->verdicts.clear();
    TestMonster* made = eater(PointF(1, 1));
    moveTo(made, PointF(1, 0), context(doze, made));
    advance(2.1f);  // 1.6 s of pause with nobody logged in, 0.4 s of jump
    ASSERT_EQ(kinds(), std::vector<std::string>{"correct"});
    EXPECT_EQ(board_->verdicts[0].eater, made);
    EXPECT_EQ(board_->collectedAt, std::vector<PointF>{PointF(1, 0)}) << "the eater's cell goes to the board";
    EXPECT_EQ(board_->sounds, std::vector<std::string>{"Assets/audio/sounds/eat/eat0.aac"});
}

TEST_F(CandyEating, EachVerdictGoesToTheBoardByTheCandysTag) {
    struct Case {
        const char* name;
        int tag;
        std::string verdict;
        int counted;
    };
    // A correct candy counts with or without a hint, a wrong one or one already eaten does not.
    // The collector's count can be compared with 1 or 0 because each case makes a new hero.
    for (const Case& c : {Case{"correct", BaseConsumable::kCorrectTag, "correct", 1},
                          Case{"correct with a hint", BaseConsumable::kCorrectWithHintTag, "correct with hint", 1},
                          Case{"eaten already", BaseConsumable::kEatenTag, "neutral", 0},
                          Case{"wrong", kWrongTag, "wrong", 0}}) {
        SCOPED_TRACE(c.name);
        board_->verdicts.clear();
        SkeletonCharacter* doze = hero("Doze", PointF(3, 2));
        // The collector is expected as the second of the hero's powers. If their order changes,
        // the cast gives null and the check below stops the test instead of letting it read a
        // wrong object.
        auto* eating = dynamic_cast<CollectCandyEventHandler*>(doze->getPowers()->getHandlers()->at(1));
        ASSERT_NE(eating, nullptr);
        board_->putCandy(PointF(3, 2), c.tag, true);
        raise(doze, kMoveEnded, nullptr, context(doze, nullptr));
        EXPECT_EQ(kinds(), std::vector<std::string>{c.verdict});
        EXPECT_EQ(eating->getCandyCount(), c.counted);
        // Each case uses the same cell, so the candy is hidden before the next one is put there;
        // otherwise the board could find the old candy with the old tag.
        board_->candyAt(PointF(3, 2))->setVisible(false);
    }
}

TEST_F(CandyEating, TenEatingSoundsInTurnStartingAgainAfterAReincarnation) {
    SkeletonCharacter* doze = hero("Doze", PointF(2, 2));
    BaseEventContext* ctx = context(doze, nullptr);
    // Eleven candies are one more than the ten sounds, so the last one, number 10, has to play
    // eat0 again.
    for (int i = 0; i < 11; ++i) {
        BaseConsumable* candy = board_->putCandy(PointF(2, 2), BaseConsumable::kCorrectTag, true);
        raise(doze, kMoveEnded, nullptr, ctx);
        // The eaten candy is hidden so that the next turn finds the fresh one on this same cell.
        candy->setVisible(false);
    }
    ASSERT_EQ(board_->sounds.size(), 11u);
    EXPECT_EQ(board_->sounds[0], "Assets/audio/sounds/eat/eat0.aac");
    EXPECT_EQ(board_->sounds[1], "Assets/audio/sounds/eat/eat1.aac");
    EXPECT_EQ(board_->sounds[9], "Assets/audio/sounds/eat/eat9.aac");
    EXPECT_EQ(board_->sounds[10], "Assets/audio/sounds/eat/eat0.aac");
    // The eleventh candy played eat0, so without a restart the next would play eat1. Hearing eat0
    // twice in a row shows that this event sets the turn back to the start.
    raise(doze, kBeforeReincarnate, nullptr, ctx);
    board_->putCandy(PointF(2, 2), BaseConsumable::kCorrectTag, true);
    raise(doze, kMoveEnded, nullptr, ctx);
    EXPECT_EQ(board_->sounds.back(), "Assets/audio/sounds/eat/eat0.aac");
}

TEST_F(CandyEating, AWrongCandyDefeatsTheHeroWhoFadesReturnsToItsOriginAndLosesOneLife) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
    doze->addPower(RecordingPower::create("hero", {kDied, kBeforeReincarnate, kHaltMove, kAfterReincarnate,
                                                   kVictimStateReset},
                                          &log));
    board_->putCandy(PointF(2, 0), kWrongTag, true);
    moveTo(doze, PointF(2, 0), context(doze, nullptr));
    // The walk ends at 0.8 s, so the clock stops just after the wrong candy is eaten and before
    // the fade has got far.
    advance(0.82f);  // two cells of 0.4 s
    ASSERT_EQ(kinds(), std::vector<std::string>{"wrong"});
    // The reincarnation, attached before the recorder, raises 8 and 16 inside the dispatch of 7.
    EXPECT_EQ(log, (std::vector<std::string>{"hero 8", "hero 16", "hero 7"}));
    EXPECT_TRUE(doze->getIsDead());
    EXPECT_EQ(cellOf(doze), PointF(2, 0));
    advance(0.5f);
    EXPECT_EQ(doze->getRootNode()->getOpacity(), 0) << "faded out";
    // The times add up from the defeat: about 0.5 s to fade out, then a wait in which the hero is
    // moved while unseen, and by about 2 s it is visible again.
    advance(1.0f);
    EXPECT_EQ(doze->getPosition(), at(PointF(0, 0))) << "back at its origin, still invisible";
    // The life is taken only when the reincarnation is complete, so the hero can already stand at
    // its origin with no loss reported.
    EXPECT_TRUE(board_->lifeReductions.empty());
    advance(0.55f);
    EXPECT_EQ(doze->getRootNode()->getOpacity(), 255);
    EXPECT_FALSE(doze->getIsDead());
    ASSERT_EQ(board_->lifeReductions.size(), 1u);
    EXPECT_EQ(board_->lifeReductions[0], std::make_pair(static_cast<Character*>(doze), 1));
    EXPECT_EQ(log, (std::vector<std::string>{"hero 8", "hero 16", "hero 7", "hero 9", "hero 53"}));
    EXPECT_EQ(playing(doze, 0), "idle_breathing");
}

TEST_F(CandyEating, ADeadOrFrozenEaterEatsNothing) {
    SkeletonCharacter* doze = hero("Doze", PointF(4, 1));
    board_->putCandy(PointF(4, 1), BaseConsumable::kCorrectTag, true);
    // The candy is correct, selected and under the hero, so only the hero's state can stop the
    // eating. Death is cleared again before the second state is set, which shows that each of them
    // is enough alone.
    doze->setIsDead(true);
    raise(doze, kMoveEnded, nullptr, context(doze, nullptr));
    doze->setIsDead(false);
    doze->setIsVictimOfOpponentsPower(true);
    raise(doze, kMoveEnded, nullptr, context(doze, nullptr));
    EXPECT_TRUE(board_->verdicts.empty());
}

TEST_F(CandyEating, APeersCandyIsEatenOnlyAtAWholeCellOfTheBoard) {
    TestMonster* opponent = eater(PointF(5, 3));
    BaseConsumable* candy = board_->putCandy(PointF(2, 1), BaseConsumable::kCorrectTag);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The board has columns 0 to 5 and rows 0 to 3, so 6 and 4 are the first numbers outside. Half
    // cells, negative numbers, NaN and infinity have to be refused as well, before the value is
    // used to look up a cell.
    for (const PointF& cell : {PointF(2.5f, 1), PointF(nan, 1), PointF(-1, 1), PointF(6, 1), PointF(2, 4),
                               PointF(2, std::numeric_limits<float>::infinity())}) {
        // The lines are cleared for each cell, so that the count of 1 belongs to this report and
        // not to an earlier one.
        logLines_.clear();
        raise(opponent, kConsumeCandyAt, RefVec2::create(cell), context(nullptr, opponent));
        EXPECT_EQ(logLinesContaining("not on the board"), 1) << cell.x << "," << cell.y;
    }
    // A report with no cell at all is passed over too, and leaves no verdict.
    raise(opponent, kConsumeCandyAt, nullptr, context(nullptr, opponent));
    EXPECT_TRUE(board_->verdicts.empty());

    // The opponent still stands at (5, 3), so a reported candy is eaten at the reported cell and
    // not where the eater is.
    raise(opponent, kConsumeCandyAt, RefVec2::create(PointF(2, 1)), context(nullptr, opponent));
    ASSERT_EQ(kinds(), std::vector<std::string>{"correct"});
    EXPECT_EQ(board_->verdicts[0].candy, candy);
    EXPECT_TRUE(board_->collectedAt.empty()) << "the peer already knows where it ate";
}

TEST_F(CandyEating, AHerosFigureReplayingAPeerEatsWhatThePeerReportsAndNothingWhereItsWalkEnds) {
    SkeletonCharacter* figure = hero("Zodoz", PointF(0, 0));
    auto* eating = dynamic_cast<CollectCandyEventHandler*>(figure->getPowers()->getHandlers()->at(1));
    ASSERT_NE(eating, nullptr);
    // With this set, the end of a walk no longer eats, and only a reported cell does. A hero
    // without it would eat the candy at (1, 0), which is correct and selected.
    eating->setEatsOnlyReportedCandies(true);
    // The learner of this board selected the candy the figure's walk ends on.
    board_->putCandy(PointF(1, 0), BaseConsumable::kCorrectTag, true);
    // This candy is not selected. A hero eating at the end of its own walk would get a neutral
    // verdict from it, while a peer's report makes it count.
    BaseConsumable* reported = board_->putCandy(PointF(3, 2), BaseConsumable::kCorrectTag, false);
    moveTo(figure, PointF(1, 0), context(nullptr, figure));
    advance(0.6f);
    ASSERT_EQ(cellOf(figure), PointF(1, 0));
    EXPECT_TRUE(board_->verdicts.empty()) << "the walk's end eats nothing";
    raise(figure, kConsumeCandyAt, RefVec2::create(PointF(3, 2)), context(nullptr, figure));
    ASSERT_EQ(kinds(), std::vector<std::string>{"correct"});
    EXPECT_EQ(board_->verdicts[0].candy, reported) << "eaten though nothing selected it here";
    EXPECT_EQ(eating->getCandyCount(), 1);
}

TEST_F(CandyEating, TheSelectedCandyRidesWithTheHerosLastStepAndIsNotPutBackOnceEaten) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 2));
    BaseConsumable* candy = board_->putCandy(PointF(2, 2), BaseConsumable::kCorrectTag, true);
    moveTo(doze, PointF(2, 2), context(doze, nullptr));
    // Each step takes 0.4 s, so 0.2 s is the middle of the first step and the next reading, at 0.6
    // s, the middle of the last.
    advance(0.2f);
    EXPECT_EQ(candy->getName(), "") << "not on the first step";
    advance(0.4f);  // inside the last step
    EXPECT_EQ(candy->getName(), "Copied Candy");
    // The lifted candy now hangs beside the hero, under the same parent, and its changed name is
    // what marks it as lifted.
    EXPECT_EQ(candy->getParent(), doze->getRootNode()->getParent());
    EXPECT_EQ(candy->getLocalZOrder(), 5);
    EXPECT_EQ(playing(doze, 3), "eating_candy") << "the hero opens its mouth on the way";
    // At 0.9 s the walk, which ends at 0.8 s, is over and the candy eaten. The empty name means
    // that a later step has no lifted candy to return.
    advance(0.3f);
    ASSERT_EQ(kinds(), std::vector<std::string>{"correct"});
    EXPECT_EQ(candy->getName(), "") << "eaten: no later step puts it back";
}

TEST_F(CandyEating, ALiftedWrongCandyGoesBackToItsLayerOnTheNextStep) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 2));
    BaseConsumable* candy = board_->putCandy(PointF(1, 2), kWrongTag, true);
    doze->getRootNode()->setLocalZOrder(10);
    moveTo(doze, PointF(1, 2), context(doze, nullptr));
    // A walk of one cell has only a last step, so the candy is already lifted after 0.1 s.
    advance(0.1f);
    ASSERT_EQ(candy->getName(), "Copied Candy");
    candy->setLocalZOrder(30);  // where the lift left it, drawn over the board
    // Four seconds are enough for the rest of the step and the whole reincarnation, after which
    // the hero is back at (0, 2) and can walk again.
    advance(4.0f);              // defeat and reincarnation
    moveTo(doze, PointF(0, 1), context(doze, nullptr));
    advance(0.1f);
    // The next step has to undo the lift fully: the candy is the board's child again and has its
    // old order of 5, not the 30 set above.
    EXPECT_EQ(candy->getParent(), board_);
    EXPECT_EQ(candy->getLocalZOrder(), 5);
}

TEST_F(CandyEating, TheChoosersUpperWaitFollowsTheCandiesPerCorrectCell) {
    struct Case {
        const char* name;
        int total;
        int correctCells;
        int low;
        int high;
    };
    // The upper end is 3 plus the candies per correct cell, with at most 5 added, and the lower
    // end is 2 below it. Six in three cells gives 3 + 2 = 5, forty in two gives 3 + 5 = 8. With
    // candies but no correct cell the full 5 is added, with nothing at all 0.
    for (const Case& c : {Case{"six answers in three cells", 6, 3, 3, 5}, Case{"one in one", 1, 1, 2, 4},
                          Case{"many per cell: at most five", 40, 2, 6, 8},
                          Case{"no correct cell left", 4, 0, 6, 8}, Case{"nothing at all", 0, 0, 1, 3}}) {
        SCOPED_TRACE(c.name);
        board_->totalCorrectAnswers = c.total;
        for (int i = 0; i < c.correctCells; ++i) board_->putCandy(PointF(static_cast<float>(i), 3), BaseConsumable::kCorrectTag);
        RefPtr<ChooseCandyTargetEventHandler> chooser(ChooseCandyTargetEventHandler::create());
        std::set<int> seen;
        // Only three values are possible, so 200 draws are practically certain to show each of
        // them, and a value outside the range would make the set differ.
        for (int draw = 0; draw < 200; ++draw) seen.insert(chooser->getWaitTimeoutRhs(context(nullptr, nullptr)));
        EXPECT_EQ(seen, (std::set<int>{c.low, c.low + 1, c.high})) << "both ends included";
        // The cells are emptied again, because the next case counts the correct cells left on the
        // board.
        for (int i = 0; i < c.correctCells; ++i) board_->candyAt(PointF(static_cast<float>(i), 3))->setVisible(false);
    }
}

TEST_F(CandyEating, TheChooserHeadsForACorrectCandyOnNinetyDrawsOfAHundredAndForAWrongOneOnTheRest) {
    TestMonster* made = monster(PointF(2, 1));
    RefPtr<ChooseCandyTargetEventHandler> chooser(ChooseCandyTargetEventHandler::create());
    RefPtr<MoveTowardsTargetEventHandler> walk(MoveTowardsTargetEventHandler::create());
    made->addPower(chooser.get());
    made->addPower(walk.get());
    board_->putCandy(PointF(5, 3), BaseConsumable::kCorrectTag);
    board_->putCandy(PointF(0, 0), kWrongTag);
    BaseEventContext* ctx = context(nullptr, made);
    std::vector<int> towardsCorrect;
    for (std::uint32_t r = 1; r <= 100; ++r) {
        // The draw of 1..100, then the pick among the one cell of the list.
        std::vector<std::uint32_t> draws{r - 1, 0};
        // The source hands out the two prepared numbers in turn and starts over if more are asked
        // for, so the index stays inside the list. For r = 90 it gives 89 and then 0.
        TessavonRandom::setSource([draws, next = std::size_t(0)]() mutable { return draws[next++ % draws.size()]; });
        chooser->onPerformPeriodicActionWithContext(
            BaseEvent::createEvent(kCountDown, nullptr, made, nullptr, nullptr, kNoEvent), ctx);
        // The chooser passes its choice on to the walking power, so the destination is read there.
        // The assertion that follows admits only the two candy cells.
        const PointF to = walk->getDestination();
        ASSERT_TRUE(to == PointF(5, 3) || to == PointF(0, 0)) << r;
        if (to == PointF(5, 3)) towardsCorrect.push_back(static_cast<int>(r));
    }
    // The numbers are added in rising order without repeats, so 90 of them with 1 in front and 90
    // at the end can only be 1 to 90 without a gap.
    ASSERT_EQ(towardsCorrect.size(), 90u);
    EXPECT_EQ(towardsCorrect.front(), 1);
    EXPECT_EQ(towardsCorrect.back(), 90) << "91 to 100 go for a wrong candy";
}

TEST_F(CandyEating, AChooserStandingOnTheOnlyCandyTakesARandomCellInstead) {
    TestMonster* made = monster(PointF(2, 1));
    RefPtr<ChooseCandyTargetEventHandler> chooser(ChooseCandyTargetEventHandler::create());
    made->addPower(chooser.get());
    board_->putCandy(PointF(2, 1), BaseConsumable::kCorrectTag);
    board_->putCandy(PointF(4, 3), kWrongTag);
    BaseEventContext* ctx = context(nullptr, made);
    // The fallback cell is random, so it is drawn several times. Each must lie on the board and
    // differ from the cell the monster stands on.
    for (int draw = 0; draw < 20; ++draw) {
        const PointF cell = chooser->findNextDestinationWithEventWithContext(true, nullptr, ctx);
        EXPECT_NE(cell, PointF(2, 1));
        EXPECT_TRUE(cell.x >= 0 && cell.x <= 5 && cell.y >= 0 && cell.y <= 3) << cell.x << "," << cell.y;
    }
    // Asked for a wrong candy, the same chooser goes straight to (4, 3), since that candy is not
    // under its feet.
    EXPECT_EQ(chooser->findNextDestinationWithEventWithContext(false, nullptr, ctx), PointF(4, 3));
}

TEST_F(CandyEating, RazurozadChasesTheHeroNearItsHomeAndGoesHomeOtherwise) {
    TestMonster* razurozad = monster(PointF(1, 0));
    RefPtr<FollowDozeTargetEventHandler> follower(FollowDozeTargetEventHandler::create());
    razurozad->addPower(follower.get());
    struct Case {
        PointF heroCell;
        PointF destination;
    };
    // Home is (1, 0), where the monster was made. A hero at (4, 3), three columns and three rows
    // away, is followed, while one at (5, 0), four columns away, sends the monster home.
    for (const Case& c : {Case{{4, 3}, {4, 3}}, Case{{5, 0}, {1, 0}}, Case{{1, 3}, {1, 3}}}) {
        SkeletonCharacter* doze = hero("Doze", c.heroCell);
        EXPECT_EQ(follower->findNextDestinationWithEventWithContext(nullptr, context(doze, razurozad)), c.destination)
            << "hero at " << c.heroCell.x << "," << c.heroCell.y;
        // The hero is taken off the board so that the next case starts with its own hero alone.
        doze->removeFromParentAndCleanup();
    }
    EXPECT_FALSE(follower->isValidEvent(BaseEvent::createEvent(kCountDown, nullptr, razurozad, nullptr, nullptr, kNoEvent)))
        << "it counts a designed level's ticks only";
    EXPECT_TRUE(
        follower->isValidEvent(BaseEvent::createEvent(kLevelCountDown, nullptr, razurozad, nullptr, nullptr, kNoEvent)));
}

}  // namespace
