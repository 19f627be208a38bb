/*
 * Brings solo boards to their end by eaten answers, by time or by a direct call to gameOver, and
 * follows what comes after it. The first end request fixes the reason and stops the play; the
 * candies go a second later, and after two seconds either the result appears or, with enough time
 * left after all answers are eaten, a new scene takes over the same GameBoardDetail. Tests that
 * want the result therefore set a low count time first. The outcome is read from the detail, from
 * the scene's children and from the rows written for the learner.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/strategies/BasePlayStrategy.h"
#include "board/grid/LandGrid.h"
#include "characters/Character.h"
#include "characters/consumables/BaseConsumable.h"
#include "engine/BoxedString.h"
#include "engine/Sprite.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "screens/result/ResultLayer.h"

// How a solo board without the story ends: on eaten answers, on time, and
// the refill that replaces the scene when enough time is left. The board's
// opponent is taken away first: it eats candies and strikes the hero as the
// draws of the run decide, and these tests must hold for any board.
class BoardEndOfGame : public BoardFixture {
protected:
    PindroScene* startBoardWithoutOpponent() {
        PindroScene* layer = startSoloBoard();
        removeBadCharacter();
        return layer;
    }
    // Every correct candy but the first `keep`, eaten by the hero as its power
    // reports it to the board; answers how many were eaten.
    int eatCorrectCandiesKeeping(std::size_t keep) {
        // Goes through the board's own report of an eaten answer, so candies, score and logs are
        // counted, unlike in hideCorrectCandies(). The cells are eaten from the back of a
        // snapshot: with 4 correct cells and `keep` 1, three are eaten and the first remains. The
        // callers keep one because eating the last correct candy is what ends the game.
        PindroScene* layer = board();
        auto cells = cellsWhere(true);
        int eaten = 0;
        while (cells.size() > keep) {
            // Holds the candy while the board deals with it, so it stays valid through the whole
            // report.
            RefPtr<BaseConsumable> candy(candyAt(cells.back().first, cells.back().second));
            candy->setSelected(true);
            layer->onEatCorrectAnswerFindWithHint(hero(), candy.get(), false);
            cells.pop_back();
            ++eaten;
        }
        return eaten;
    }
    // Hidden and tagged eaten, as if eaten, without telling the board.
    void hideCorrectCandies() {
        // The list of cells is computed once before the loop, so hiding candies on the way does
        // not disturb it.
        for (const auto& cell : cellsWhere(true)) {
            candyAt(cell.first, cell.second)
                ->updateAndTagAndIsVisible(BoxedString::create(""), BaseConsumable::kEatenTag, false);
        }
    }
    int resultLayers() const {
        int count = 0;
        for (SceneNode* child : director()->getRunningScene()->getChildren()) {
            count += dynamic_cast<ResultLayer*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }
    // Counts every played path that contains the text, where played() answers only whether there
    // was one.
    int soundsPlayed(const std::string& part) const {
        int count = 0;
        for (const std::string& path : playedSounds()) count += path.find(part) != std::string::npos ? 1 : 0;
        return count;
    }
    // Follows the current board at each call. Tests that outlast the board keep the returned
    // detail in a RefPtr instead.
    GameBoardDetail* detail() const { return board()->getPlayStrategy()->getGameBoardDetail(); }
    std::string learner() const { return std::to_string(studentId_); }
};

TEST_F(BoardEndOfGame, LastCorrectCandyWithLittleTimeLeftEndsWithAllAnswersEatenAndWritesThePlay) {
    RefPtr<PindroScene> layer(startBoardWithoutOpponent());
    ASSERT_TRUE(layer);
    RefPtr<GameBoardDetail> game(detail());
    const int total = static_cast<int>(cellsWhere(true).size());
    // At least two are needed, so that some candies are eaten by report and the last one by a real
    // walk.
    ASSERT_GT(total, 1);
    ASSERT_EQ(eatCorrectCandiesKeeping(1), total - 1);
    EXPECT_FALSE(layer->isGameOver());
    // Below the 16 seconds from which the board would be replaced by a fresh one, so this end
    // leads to the result.
    game->setCountTime(10);
    const auto last = cellsWhere(true).front();
    ASSERT_TRUE(walkTo(last.first, last.second, false));
    ASSERT_GE(secondsUntil([&] { return layer->isGameOver(); }, 1.0f), 0.0f);
    EXPECT_EQ(game->getGameOverReason(), kEndReasonAllAnswersEaten);
    EXPECT_EQ(game->getCandiesEaten(), total);
    // Each correct candy is worth 25 points, so a board with 4 of them ends at 100.
    EXPECT_EQ(game->getScore(), 25 * total);
    EXPECT_TRUE(played("ping"));
    EXPECT_FALSE(layer->isCountDownRunning());
    EXPECT_FALSE(layer->getUserInteractionEnabled());
    const float gone = secondsUntil([&] { return layer->getFloatingSprites()->count() == 0; }, 3.0f);
    EXPECT_NEAR(gone, 1.0f, 0.05f) << "the candies go a second after the end";
    EXPECT_EQ(queryText("select status from GamePlays where studentId = " + learner()), "PLAY_ENDED")
        << "the play is written at the end";
    // This wait begins where the previous one stopped, so the two are added: about 1 s until the
    // candies go and 1 s more until the logs are emptied gives the 2 s expected.
    const float emptied = secondsUntil([&] { return layer->getPlayStrategy()->getGameLogs()->empty(); }, 3.0f);
    EXPECT_NEAR(gone + emptied, 2.0f, 0.05f) << "the answers are let go with the result, 2 s after the end";
    // The logs hang on a skill and the skill on a play, hence the two joins to reach the learner.
    // One row with result 1 is expected for each correct candy, those eaten by report included.
    EXPECT_EQ(queryInt("select count(*) from GameLogs l join GamePlaySkills s on s.entityId = l.gamePlaySkillId "
                       "join GamePlays p on p.entityId = s.gamePlayId where l.result = 1 and p.studentId = " +
                       learner()),
              total);
    EXPECT_EQ(layer->getPlayStrategy()->getGameLogs()->count(), 0u);
    // Outside the story the learner's candies count only this play's.
    EXPECT_EQ(game->getTotalCandiesWithPlayer(), total);
    EXPECT_EQ(director()->getRunningScene()->getChildByTag(PindroScene::kLeftBoardTag), layer.get());
}

TEST_F(BoardEndOfGame, TimeRunningOutEndsWithReasonZero) {
    RefPtr<PindroScene> layer(startSoloBoard());
    RefPtr<GameBoardDetail> game(detail());
    game->setCountTime(2);
    // Two ticks take the time from 2 to 0, and the extra 0.1 s keeps the check clear of the second
    // tick.
    advance(2.1f);
    EXPECT_TRUE(layer->isGameOver());
    EXPECT_EQ(game->getGameOverReason(), kEndReasonAborted);
    EXPECT_FALSE(played("ping"));
    advance(2.1f);
    EXPECT_EQ(queryText("select status from GamePlays where studentId = " + learner()), "PLAY_ENDED");
}

TEST_F(BoardEndOfGame, EndWithSixteenSecondsLeftReplacesTheSceneOnTheSameBoardDetail) {
    RefPtr<PindroScene> layer(startBoardWithoutOpponent());
    RefPtr<GameBoardDetail> game(detail());
    // Keeps the old scene alive after the director drops it. The comparison with the running scene
    // stays meaningful, and the old scene can still be asked whether its board has left.
    RefPtr<Scene> first(director()->getRunningScene());
    const int total = static_cast<int>(cellsWhere(true).size());
    ASSERT_EQ(eatCorrectCandiesKeeping(1), total - 1);
    const auto last = cellsWhere(true).front();
    ASSERT_TRUE(walkTo(last.first, last.second, false));
    ASSERT_GE(secondsUntil([&] { return layer->isGameOver(); }, 1.0f), 0.0f);
    EXPECT_EQ(game->getGameOverReason(), kEndReasonAllAnswersEaten);
    // The time is not set in this test: the board starts with 90 seconds, and this confirms that
    // the walk has left enough of them for the new scene.
    ASSERT_GE(game->getCountTime(), 16);
    const float refreshing = secondsUntil([&] { return game->getRefreshBoard(); }, 3.0f);
    EXPECT_NEAR(refreshing, 2.0f, 0.05f);
    // The overlay fades in for 0.5 s, then the new scene replaces the old one.
    const float replaced = secondsUntil([&] { return director()->getRunningScene() != first.get(); }, 2.0f);
    EXPECT_NEAR(replaced, 0.5f, 0.05f);
    Scene* next = director()->getRunningScene();
    ASSERT_NE(next, first.get());
    EXPECT_EQ(first->getChildByTag(PindroScene::kLeftBoardTag), nullptr) << "the old board left its scene";
    PindroScene* fresh = next->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, layer.get());
    EXPECT_EQ(layer->SceneNode::getParent(), nullptr);
    // The new board is a different object with the same detail, which is how the tallies and the
    // remaining time carry over.
    EXPECT_EQ(fresh->getPlayStrategy()->getGameBoardDetail(), game.get());
    EXPECT_FALSE(game->getRefreshBoard()) << "the new board finished the refresh as it entered";
    EXPECT_NE(next->getChildByTag(PindroScene::kRefreshOverlayTag), nullptr);
    advance(1.5f);
    EXPECT_EQ(next->getChildByTag(PindroScene::kRefreshOverlayTag), nullptr) << "the overlay fades out and goes";
    EXPECT_EQ(game->getCandiesEaten(), total) << "the tallies go on";
    EXPECT_FALSE(fresh->isGameOver());
    EXPECT_GT(fresh->getFloatingSprites()->count(), 0u);
    // Exactly one play is in progress: the new board has opened its own, and the old board's no
    // longer counts as running.
    EXPECT_EQ(queryInt("select count(*) from GamePlays where status = 'IN_PROGRESS' and studentId = " + learner()), 1);
}

// A walk under way when the game ends reaches its candy after the end: the
// candy stays, nothing is scored, flashed or written for it.
struct LateCandyCase {
    const char* name;
    bool correct;
};

void PrintTo(const LateCandyCase& c, std::ostream* os) { *os << c.name; }

class LateCandy : public BoardEndOfGame, public ::testing::WithParamInterface<LateCandyCase> {};

TEST_P(LateCandy, CandyReachedAfterTheEndIsLeftAsItWas) {
    RefPtr<PindroScene> layer(startBoardWithoutOpponent());
    ASSERT_TRUE(layer);
    RefPtr<GameBoardDetail> game(detail());
    // Little time left, so the end shows the result instead of a refill.
    game->setCountTime(5);
    // (-1, -1) stands for no cell found. The check after the loop stops the test if the board has
    // no matching candy outside (0, 0).
    std::pair<int, int> target(-1, -1);
    for (const auto& cell : cellsWhere(GetParam().correct)) {
        if (cell != std::make_pair(0, 0)) {
            target = cell;
            break;
        }
    }
    ASSERT_GE(target.first, 0);
    RefPtr<BaseConsumable> candy(candyAt(target.first, target.second));
    const int tag = candy->getTag();
    const PointF start = hero()->getGroundPosition();
    tapCell(target.first, target.second);
    // Under way: off the start, not yet on the cell.
    ASSERT_GE(secondsUntil([&] { return hero()->getGroundPosition() != start; }, 0.5f), 0.0f);
    // Ends the game through the strategy in the middle of the walk, so the landing happens on a
    // board that is already over.
    layer->getPlayStrategy()->gameOver(kEndReasonAborted);
    ASSERT_TRUE(layer->isGameOver());
    // Arrival means both that the hero has stopped and that its ground position, cut to whole
    // cells, is the target. The limit of 1.9 s lies just before the result, which comes 2 s after
    // the end.
    const float arrived = secondsUntil(
        [&] {
            const PointF at = layer->getLandGrid()->content2GridCoord(hero()->getGroundPosition());
            return !hero()->getIsMoving() && static_cast<int>(at.x) == target.first &&
                   static_cast<int>(at.y) == target.second;
        },
        1.9f);
    ASSERT_GE(arrived, 0.0f) << "the hero goes on to the cell";
    // The eating would follow the landing.
    advance(1.0f);
    EXPECT_EQ(candy->getTag(), tag);
    EXPECT_TRUE(candy->getIconSprite()->isVisible());
    EXPECT_EQ(game->getCandiesEaten(), 0);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(game->getWrongAnswersEaten(), 0);
    EXPECT_FALSE(director()->isPaused()) << "no explanation holds the result";
    advance(2.0f);
    EXPECT_EQ(queryText("select status from GamePlays where studentId = " + learner()), "PLAY_ENDED");
    // No filter on the result here: neither a correct nor a wrong answer may have been logged for
    // this learner.
    EXPECT_EQ(queryInt("select count(*) from GameLogs l join GamePlaySkills s on s.entityId = l.gamePlaySkillId "
                       "join GamePlays p on p.entityId = s.gamePlayId where p.studentId = " +
                       learner()),
              0);
}

INSTANTIATE_TEST_SUITE_P(AfterTheEnd, LateCandy,
                         ::testing::Values(LateCandyCase{"Correct", true}, LateCandyCase{"Wrong", false}),
                         [](const ::testing::TestParamInfo<LateCandyCase>& info) { return info.param.name; });

TEST_F(BoardEndOfGame, ASecondEndRequestChangesNothing) {
    RefPtr<PindroScene> layer(startBoardWithoutOpponent());
    ASSERT_TRUE(layer);
    RefPtr<GameBoardDetail> game(detail());
    game->setCountTime(5);  // a result, not a refill
    RefPtr<BasePlayStrategy> strategy(layer->getPlayStrategy());
    strategy->gameOver(kEndReasonAborted);
    ASSERT_TRUE(layer->isGameOver());
    // Another end right after, from the strategy and from an eaten candy.
    strategy->gameOver(kEndReasonAllAnswersEaten);
    // With no correct candy left, endGameIfRequired() has a real cause to end the game as all
    // answers eaten. The first reason must still stand, and the sound of that ending must not
    // play.
    hideCorrectCandies();
    layer->endGameIfRequired();
    EXPECT_EQ(game->getGameOverReason(), kEndReasonAborted);
    EXPECT_EQ(soundsPlayed("ping"), 0);
    // Long enough for the result of the first end, due after 2 s, and for one from a second end
    // had it been accepted.
    advance(2.5f);
    EXPECT_EQ(resultLayers(), 1) << "one end, one result";
    EXPECT_EQ(queryInt("select count(*) from GamePlays where status = 'PLAY_ENDED' and studentId = " + learner()), 1);
}

struct LateRefillCase {
    const char* name;
    bool underWay;  // the refill began before the end
};

void PrintTo(const LateRefillCase& c, std::ostream* os) { *os << c.name; }

class LateRefill : public BoardEndOfGame, public ::testing::WithParamInterface<LateRefillCase> {};

// A refill takes 1.5 s to place its candies, so the end can fall before the request or inside that
// delay. The first case must be refused outright; the second has already emptied the list and must
// not fill it again.
TEST_P(LateRefill, NoCandiesComeAfterTheEnd) {
    RefPtr<PindroScene> layer(startBoardWithoutOpponent());
    ASSERT_TRUE(layer);
    detail()->setCountTime(5);
    hideCorrectCandies();
    // Shows that a refill is allowed up to this point, so the refusal after gameOver comes from
    // the end and not from the state of the candies.
    ASSERT_TRUE(layer->canSpawnNewCandies());
    const std::size_t placed = layer->getFloatingSprites()->count();
    if (GetParam().underWay) layer->spawnNewCandies();
    layer->getPlayStrategy()->gameOver(kEndReasonAborted);
    EXPECT_FALSE(layer->canSpawnNewCandies());
    // The list is compared with its old length in this case alone, because a refill under way has
    // emptied it at once. The candies hidden above still count in `placed`.
    if (!GetParam().underWay) {
        layer->spawnNewCandies();
        EXPECT_FALSE(layer->getIsReSpawning());
        EXPECT_EQ(layer->getFloatingSprites()->count(), placed) << "the board is left as it was";
    }
    // Just past the 1.5 s at which a refill begun before the end would have placed its candies.
    advance(1.6f);
    EXPECT_TRUE(cellsWhere(true).empty()) << "no new candy";
}

INSTANTIATE_TEST_SUITE_P(AfterTheEnd, LateRefill,
                         ::testing::Values(LateRefillCase{"AskedForAfterTheEnd", false},
                                           LateRefillCase{"UnderWayAtTheEnd", true}),
                         [](const ::testing::TestParamInfo<LateRefillCase>& info) { return info.param.name; });
