// The board controller of a designed level: what reaches the board in play,
// what reaches the level, the level events of eaten candies and the hand-over
// when a board ends.
#include <gtest/gtest.h>

#include <string>

#include "LevelFixture.h"
#include "board/PindroScene.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/powers/reactions/ReincarnationEventHandler.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "characters/consumables/PlayerConsumablePair.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/BaseEventContext.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/SceneDirector.h"
#include "levels/DecoratedGameController.h"
#include "levels/GameLevel.h"
#include "levels/layers/StoryLayer.h"
#include "screens/result/ResultLayer.h"

namespace {

// Stages designed levels by name and checks how a level and the board in play on one of its layers
// act together as one game controller. The tests drive the strategy, the level or the controller
// from getGameController, then read the outcome from the recorded events, the scene tree, the
// level's scheduled count-down and the GamePlays table. A board is found by its layer's tag,
// kLayerTagBase plus the index. Events gather in the fixture's records, so a test that counts them
// clears the list before the step it measures. Delayed effects show after advance, which moves the
// game's time on.
class LevelBoardController : public LevelFixture {
protected:
    // Gives null both for a missing layer and for one that is no PindroScene. The SceneNode::
    // qualifier calls the plain child lookup directly, whatever GameLevel itself does under that
    // name.
    PindroScene* board(int index) const {
        return dynamic_cast<PindroScene*>(level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase + index));
    }
    bool countDownRunning() const { return level_->isScheduled(selector_float(GameLevel::onCountDown)); }
    // Counts every play this student has ended, those of earlier cases too, so a caller has to
    // compare with a count taken before its own step.
    int endedPlays() const {
        return queryInt("select count(*) from GamePlays where status = 'PLAY_ENDED' and studentId = " +
                        std::to_string(studentId_));
    }
    // Returns the first floating candy of the wanted kind, or null. With correct false it takes a
    // candy with any tag other than kCorrectTag, not just one marked wrong. Layer zero has to be a
    // StoryLayer, as the cast is used unchecked.
    BaseConsumable* aCandyOfLayerZero(bool correct) const {
        auto* walking = dynamic_cast<StoryLayer*>(level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase));
        for (RefCounted* entry : *walking->getFloatingSprites()) {
            auto* candy = dynamic_cast<BaseConsumable*>(entry);
            if (candy != nullptr && (candy->getTag() == BaseConsumable::kCorrectTag) == correct) return candy;
        }
        return nullptr;
    }
};

// Runs one ending per case on a freshly staged level. The same middle board raises kOnGameEnd when
// won but kOnLevelEnd when lost or aborted, while a win on layer 2 of ThreeLayers raises
// kOnLevelEnd. The event, the count-down, the taps and the written play therefore have to agree
// with each other in every case.
TEST_F(LevelBoardController, AnEndedBoardHandsOverToTheLevelOrEndsIt) {
    struct Case {
        const char* level;
        int boardIndex;
        EndReason reason;
        GameEventType raised;
        // The level's count-down and its taps (the hero walks on) after the end.
        bool levelGoesOn;
    };
    for (const Case& c : {Case{"BoardInTheMiddle", 1, kEndReasonWin, kOnGameEnd, true},
                          Case{"ThreeLayers", 2, kEndReasonWin, kOnLevelEnd, false},
                          Case{"BoardInTheMiddle", 1, kEndReasonLose, kOnLevelEnd, false},
                          Case{"BoardInTheMiddle", 1, kEndReasonAborted, kOnLevelEnd, false}}) {
        const std::string name = std::string(c.level) + " reason " + std::to_string(c.reason);
        stage(c.level);
        // Drops what staging and the case before recorded. The single record asserted after
        // gameOver then also shows that starting the board recorded nothing.
        records.clear();
        level_->startGameBoard();
        ASSERT_FALSE(countDownRunning()) << name;
        ASSERT_EQ(level_->getRealGameController(), board(c.boardIndex)) << name;
        // Holds its own reference, because a won board lets go of the strategy while gameOver is
        // still running on it.
        RefPtr<BasePlayStrategy> strategy(level_->getPlayStrategy());
        // The database keeps the rows of the cases before, so the checks use the difference: 0
        // when the level goes on, 1 when it ends.
        const int endedBefore = endedPlays();
        strategy->gameOver(c.reason);
        // The level's one play ends with the level, at once.
        EXPECT_EQ(endedPlays() - endedBefore, c.levelGoesOn ? 0 : 1) << name;
        ASSERT_EQ(records.size(), 1u) << name;
        EXPECT_EQ(records[0].event, c.raised) << name;
        // The event carries the end reason as a boxed integer, so a listener can tell a lost level
        // from an aborted one although both raise kOnLevelEnd.
        auto* data = dynamic_cast<BoxedInteger*>(records[0].data.get());
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(data->getValue(), static_cast<int>(c.reason)) << name;
        EXPECT_EQ(countDownRunning(), c.levelGoesOn) << name;
        EXPECT_EQ(level_->getUserInteractionEnabled(), c.levelGoesOn) << name;
        EXPECT_TRUE(board(c.boardIndex)->isGameOver()) << name;
        if (c.raised == kOnGameEnd) {
            EXPECT_EQ(board(c.boardIndex)->getPlayStrategy(), nullptr) << "the won board lets go of the strategy";
            EXPECT_NE(level_->getRealGameController(), board(c.boardIndex)) << "play moves on";
        }
        advance(2.5f);  // the ended board's own after-game steps
        // The same difference is checked again after 2.5 seconds, so a second write by a delayed
        // step would show as 2 in place of 1, or as 1 in place of 0.
        EXPECT_EQ(endedPlays() - endedBefore, c.levelGoesOn ? 0 : 1) << name << ": written once";
    }
}

// Loses the board on layer 2 while a flash is up, then looks at the scene 2.1 seconds later. By
// then the flash has to be gone and the result in place.
TEST_F(LevelBoardController, TheLastBoardsEndTakesAwayTheLevelsFlashAndShowsTheResultOverTheLevel) {
    stage("ThreeLayers");
    level_->startGameBoard();
    level_->getHero()->setPosition(cellPoint(2, PointF(2, 1)));
    // A wrong answer's explanation, which the level shows.
    level_->flashMsgAndMode(SceneNode::create(), 0);
    ASSERT_FALSE(level_->getFlashSprites()->empty());
    RefPtr<BasePlayStrategy> strategy(level_->getPlayStrategy());
    strategy->gameOver(kEndReasonLose);
    advance(2.1f);
    EXPECT_TRUE(level_->getFlashSprites()->empty()) << "the end removed the level's flash";
    SceneNode* result = nullptr;
    // Searches the children of the level's parent, so the result has to be a sibling of the level.
    // A result added to the level or to the board would not be found.
    for (SceneNode* child : level_->SceneNode::getParent()->getChildren()) {
        if (dynamic_cast<ResultLayer*>(child) != nullptr) result = child;
    }
    ASSERT_NE(result, nullptr) << "the result is laid over the whole level, controls included";
    EXPECT_EQ(result->getLocalZOrder(), PindroScene::kResultZ);
    // The board's position is in the level's space and getCurrentPosition is the offset of the
    // view. Their sum is the place where the board shows on the screen.
    EXPECT_EQ(result->getPosition(), board(2)->getPosition() + level_->getCurrentPosition());
}

// Calls showResultWith directly, without ending the game, to check the position alone. The hero is
// put on the board first because the result follows the layer the hero stands on.
TEST_F(LevelBoardController, AResultTakesTheScreenOfTheLayerTheHeroStandsOn) {
    stage("BoardInTheMiddle");
    level_->startGameBoard();
    PindroScene* middle = board(1);
    // With a board at the origin the zero position expected below would also come out if the
    // board's offset were ignored, so the test insists on a shifted one.
    ASSERT_NE(middle->getPosition(), PointF()) << "away from the level's origin";
    level_->getHero()->setPosition(cellPoint(1, PointF(3, 2)));
    // Moves the view to the negative of the board's position. Board plus view is then (0, 0),
    // which is the position the result must have.
    level_->updatePositionAnimateForce(PointF() - middle->getPosition(), false, true);
    middle->showResultWith(BoxedString::create("DefaultResultLayer"));
    SceneNode* result = nullptr;
    for (SceneNode* child : level_->SceneNode::getParent()->getChildren()) {
        if (dynamic_cast<ResultLayer*>(child) != nullptr) result = child;
    }
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getPosition(), PointF()) << "where the board shows, filling the screen";
}

// Wins the first board of TwoBoards and follows the set-up of the next one, on layer 2. Winning
// makes that board the real game controller at once, but its set-up waits for initializeGameBoard.
TEST_F(LevelBoardController, AfterAWonBoardTheNextBoardIsInitialisedHalfASecondLater) {
    stage("TwoBoards");
    level_->startGameBoard();
    RefPtr<BasePlayStrategy> strategy(level_->getPlayStrategy());
    strategy->gameOver(kEndReasonWin);
    ASSERT_EQ(level_->getRealGameController(), board(2));
    EXPECT_FALSE(board(2)->getIsInitialized()) << "only the first board is set up with the level";
    // The true result says that the set-up was accepted, not that it is done: the board is still
    // not initialised after 0.4 seconds and is after 0.6.
    EXPECT_TRUE(level_->initializeGameBoard());
    advance(0.4f);
    EXPECT_FALSE(board(2)->getIsInitialized());
    advance(0.2f);
    EXPECT_TRUE(board(2)->getIsInitialized());
    // The index itself is kept: layers 0 and 1 go, and layer 2, the board now in play, stays.
    level_->destroyLayerTillIndex(2);
    EXPECT_EQ(level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase), nullptr);
    EXPECT_EQ(level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase + 1), nullptr);
    EXPECT_EQ(level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase + 2), board(2));
}

// Feeds the controller the same two candies twice, first eaten by the hero and then by another
// character. The eater alone differs, so it decides whether the level hears of it.
TEST_F(LevelBoardController, CandiesTheHeroEatsRaiseLevelEventsAndOthersEatingRaiseNothing) {
    stage("ThreeLayers");
    records.clear();
    GameController* controller = level_->getGameController();
    SkeletonCharacter* hero = level_->getHero();
    // The events depend on who the strategy holds as its good character, so the test makes sure
    // that this is the hero before it relies on it.
    ASSERT_EQ(level_->getPlayStrategy()->getGoodCharacter(), hero);
    BaseConsumable* correct = aCandyOfLayerZero(true);
    BaseConsumable* wrong = aCandyOfLayerZero(false);
    ASSERT_NE(correct, nullptr);
    ASSERT_NE(wrong, nullptr);

    controller->onEatCorrectAnswerFindWithHint(hero, correct, false);
    controller->onEatWrongAnswerFind(hero, wrong);
    ASSERT_EQ(recordedEvents(), (std::vector<GameEventType>{kCollectConsumable, kCollectIncorrectConsumable}));
    // The records are in the order of the two calls, so index 0 belongs to the correct candy and
    // index 1 to the wrong one. Each carries the eater and the candy as a pair.
    for (std::size_t i = 0; i < 2; ++i) {
        auto* pair = dynamic_cast<PlayerConsumablePair*>(records[i].data.get());
        ASSERT_NE(pair, nullptr);
        EXPECT_EQ(pair->getPlayer(), hero);
        EXPECT_EQ(pair->getConsumable(), i == 0 ? correct : wrong);
    }
    // Two candies were eaten but the count is 1, as the wrong one adds nothing.
    EXPECT_EQ(dynamic_cast<DecoratedGameController*>(controller)->getCorrectAnswerCount(), 1);

    records.clear();
    SkeletonCharacter* other = enemy("Other", 0, PointF(2, 2));
    controller->onEatCorrectAnswerFindWithHint(other, correct, false);
    controller->onEatWrongAnswerFind(other, wrong);
    EXPECT_TRUE(records.empty());
}

// Uses three tags: 4242 is on the level alone, 4243 is on both and must give the board's node, and
// 4244 is on neither and must give null.
TEST_F(LevelBoardController, ChildrenAreLookedUpOnTheBoardFirstThenOnTheLevel) {
    stage("ThreeLayers", false);
    GameController* controller = level_->getGameController();
    SceneNode* onLevel = SceneNode::create();
    SceneNode* onBoard = SceneNode::create();
    SceneNode* onBoth = SceneNode::create();
    level_->addChild(onLevel, 0, 4242);
    level_->addChild(onBoth, 0, 4243);
    board(2)->addChild(onBoard, 0, 4243);
    EXPECT_EQ(controller->getChildByTag(4242), onLevel);
    EXPECT_EQ(controller->getChildByTag(4243), onBoard);
    EXPECT_EQ(controller->getChildByTag(4244), nullptr);
}

// Takes the board's first cell to the level's grid and back. Cell (0, 0) becomes (-12, 0), two
// windows of 6 columns to the left, and returns to (0, 0), so the two conversions undo each other
// even for negative columns.
TEST_F(LevelBoardController, CellsOfTheBoardInPlayConvertToTheLevelAndBack) {
    stage("BoardInTheMiddle", false);
    GameController* controller = level_->getGameController();
    const PointF levelCell = controller->getGridPtFromLayerToLevel(PointF(0, 0));
    EXPECT_EQ(levelCell, PointF(-12, 0)) << "the board lies two windows (12 columns) left of the origin";
    EXPECT_EQ(controller->getGridPtFromLevelToLayer(levelCell), PointF(0, 0));
    EXPECT_EQ(controller->getScreenIndexFromGridCoordinates(cellPoint(1, PointF(2, 2))), 1);
    EXPECT_EQ(controller->getLand(), level_->getLand());
}

// Makes the same call before and after the board starts. The first leaves the 5 shots as they are,
// and the second takes 2 and leaves 3.
TEST_F(LevelBoardController, ALifeIsTakenOnlyWhileTheBoardInPlayHasStarted) {
    stage("ThreeLayers", false);
    SkeletonCharacter* target = enemy("Target", 2, PointF(3, 1));
    target->setShotsCount(5);
    target->setTotalShotsCount(5);
    level_->getGameController()->onReduceLifeOfWithImpact(target, 2);
    EXPECT_EQ(target->getShotsCount(), 5);
    level_->startGameBoard();
    level_->getGameController()->onReduceLifeOfWithImpact(target, 2);
    EXPECT_EQ(target->getShotsCount(), 3);
}

// A rewind needs a hero marked as victim and a level that has reported him stuck. The test asks
// with the mark alone, first through the static check and then through a power, and adds the
// report after that.
TEST_F(LevelBoardController, APowersAutomaticRewindActsOnlyOnceTheLevelReportedTheHeroStuck) {
    stage("ThreeLayers");
    SkeletonCharacter* hero = level_->getHero();
    hero->setIsVictimOfOpponentsPower(true);
    BaseEvent* event = BaseEvent::createEvent(kHaltMove, nullptr, hero, nullptr, nullptr, kNoEvent);
    BaseEventContext* context =
        BaseEventContext::createContext(level_->getLand(), hero, static_cast<SkeletonCharacter*>(nullptr), level_->getGameController());
    // A refusal must leave no trace: the victim mark stays, so the same event can still rewind the
    // hero once the level has reported him stuck.
    EXPECT_FALSE(DecoratedGameController::autoRewindIfRequired(event, context));
    EXPECT_TRUE(hero->getIsVictimOfOpponentsPower());
    EXPECT_FALSE(level_->getIsRewinding());

    RefPtr<ReincarnationEventHandler> power(ReincarnationEventHandler::create());
    EXPECT_FALSE(power->autoRewindIfRequired(event, context)) << "a power asks the level";

    level_->onCannotProceedFurther();
    // The event and context are the ones refused above, so the level's report is the single thing
    // that changed. A rewind that acts also clears the victim mark.
    EXPECT_TRUE(power->autoRewindIfRequired(event, context));
    EXPECT_FALSE(hero->getIsVictimOfOpponentsPower());
    EXPECT_TRUE(level_->getIsRewinding());

    // This context has no game controller, so there is no level to ask, and the answer is false
    // although the level has reported the hero stuck by now.
    BaseEventContext* board = BaseEventContext::createContext(level_->getLand(), hero, static_cast<SkeletonCharacter*>(nullptr), nullptr);
    EXPECT_FALSE(DecoratedGameController::autoRewindIfRequired(event, board)) << "a lone board never rewinds";
}

}  // namespace
