/*
 * Plays a solo board through real touches and checks what the walk and the eating leave behind.
 * Each test starts the board, picks a cell from the board's own lists of correct or wrong candies,
 * sends the hero there and reads the score, the candy's tag, the game logs and the last results.
 * The hint test skips the walk and calls the board's eating handler directly. Candies are picked
 * from the lists because their places depend on the draws.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/grid/LandGrid.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/Character.h"
#include "characters/consumables/BaseConsumable.h"
#include "data/models/GameLogModel.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"

// Touches on a running solo board, the hero's walk and what eating shows.
class BoardPlay : public BoardFixture {};

TEST_F(BoardPlay, HeroStartsTopLeftAndATouchWalksItToTheCell) {
    PindroScene* layer = startSoloBoard();
    ASSERT_NE(layer, nullptr);
    Character* walker = hero();
    ASSERT_NE(walker, nullptr);
    LandGrid* land = layer->getLandGrid();
    const PointF start = land->content2GridCoord(walker->getGroundPosition());
    EXPECT_EQ(static_cast<int>(start.x), 0);
    EXPECT_EQ(static_cast<int>(start.y), 0);
    ASSERT_TRUE(walkTo(2, 1));
}

TEST_F(BoardPlay, TheHeroIsFlaggedAndWalksWithoutPausingBetweenCells) {
    // Monsters pause between cells; a hero that is not flagged as one would
    // pause too, 1.6 s a cell for a learner of this grade.
    PindroScene* layer = startSoloBoard();
    ASSERT_NE(layer, nullptr);
    Character* walker = hero();
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(walker->getIsHero());
    tapCell(2, 0);
    int frames = 0;
    // The loop ends early once the hero rests on the cell; without that, frames reaches 600 and
    // the check below fails. At 60 frames a second the bound of 90 is 1.5 s, less than a single
    // pause of 1.6 s (96 frames), so even one pause between cells would break it.
    for (; frames < 60 * 10; ++frames) {
        tick();
        const PointF cell = layer->getLandGrid()->content2GridCoord(walker->getGroundPosition());
        if (!walker->getIsMoving() && static_cast<int>(cell.x) == 2 && static_cast<int>(cell.y) == 0) break;
    }
    EXPECT_LT(frames, 90) << "two cells took " << frames << " frames";
}

namespace {
// An empty list gives (-1, -1), which the callers catch with ASSERT_GE(column, 0) before they use
// the cell.
std::pair<int, int> firstCell(const std::vector<std::pair<int, int>>& cells) {
    return cells.empty() ? std::make_pair(-1, -1) : cells.front();
}

// Logs without a result are left out, so an unanswered entry is not mistaken for a wrong answer
// with result 0.
int logsWithResult(BasePlayStrategy* strategy, int result) {
    int count = 0;
    for (RefCounted* object : *strategy->getGameLogs()) {
        auto* log = dynamic_cast<GameLogModel*>(object);
        if (log != nullptr && log->getResult() != nullptr && log->getResult()->getValue() == result) ++count;
    }
    return count;
}
}  // namespace

TEST_F(BoardPlay, CorrectCandyScores25CountsOneAndIsEaten) {
    PindroScene* layer = startSoloBoard();
    ASSERT_NE(layer, nullptr);
    const auto [column, row] = firstCell(cellsWhere(true));
    ASSERT_GE(column, 0);
    // Holds the candy through its eating, so that its tag and icon can still be read after the
    // walk.
    RefPtr<BaseConsumable> candy(candyAt(column, row));
    const std::size_t correctBefore = cellsWhere(true).size();
    ASSERT_TRUE(walkTo(column, row));
    GameBoardDetail* detail = layer->getPlayStrategy()->getGameBoardDetail();
    EXPECT_EQ(detail->getScore(), 25);
    EXPECT_EQ(detail->getCandiesEaten(), 1);
    EXPECT_EQ(candy->getTag(), BaseConsumable::kEatenTag);
    EXPECT_FALSE(candy->getIconSprite()->isVisible());
    EXPECT_EQ(cellsWhere(true).size(), correctBefore - 1);
    EXPECT_EQ(logsWithResult(layer->getPlayStrategy(), 1), 1);
    // The last results use other values than the logs: a correct answer is 0 here and 1 in a log,
    // a wrong one is -1 here and 0 in a log. The first answer of a board lands in slot 0.
    EXPECT_EQ(layer->getLastResults()[0], 0);
    EXPECT_TRUE(played("eat/eat0"));
}

TEST_F(BoardPlay, WrongCandyFlashesItsExplanationAndLogsResultZero) {
    PindroScene* layer = startSoloBoard();
    ASSERT_NE(layer, nullptr);
    const auto [column, row] = firstCell(cellsWhere(false));
    ASSERT_GE(column, 0);
    RefPtr<BaseConsumable> candy(candyAt(column, row));
    ASSERT_TRUE(walkTo(column, row));
    // The story edition holds the game behind the explanation.
    EXPECT_TRUE(director()->isPaused());
    // The flash box hangs on the board's parent, beside the board, so looking among the board's
    // own children would not find it.
    SceneNode* box = layer->SceneNode::getParent()->getChildByTag(TessavonLayerBase::kFlashBoxTag);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->getChildByTag(TessavonLayerBase::kFlashMessageTag), nullptr);
    GameBoardDetail* detail = layer->getPlayStrategy()->getGameBoardDetail();
    EXPECT_EQ(detail->getWrongAnswersEaten(), 1);
    EXPECT_EQ(detail->getScore(), 0);
    EXPECT_EQ(candy->getTag(), BaseConsumable::kEatenTag);
    EXPECT_EQ(logsWithResult(layer->getPlayStrategy(), 0), 1);
    EXPECT_EQ(layer->getLastResults()[0], -1);
    dismissFlash();
    // One tap must both resume the director and take the box away. A box left behind would cover a
    // running board.
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(layer->SceneNode::getParent()->getChildByTag(TessavonLayerBase::kFlashBoxTag), nullptr);
}

TEST_F(BoardPlay, ACandyEatenWithAHintScoresButWritesNoGameLog) {
    PindroScene* layer = startSoloBoard();
    ASSERT_NE(layer, nullptr);
    const auto [column, row] = firstCell(cellsWhere(true));
    ASSERT_GE(column, 0);
    RefPtr<BaseConsumable> candy(candyAt(column, row));
    // The tag and the selection are set by hand, as no hint is asked for here. The handler gets
    // the candy straight away, so no touch or walk can add an answer of its own.
    candy->setTag(BaseConsumable::kCorrectWithHintTag);
    candy->setSelected(true);
    // As the hero's eating power reports a candy of that tag.
    layer->onEatCorrectAnswerFindWithHint(hero(), candy.get(), true);
    GameBoardDetail* detail = layer->getPlayStrategy()->getGameBoardDetail();
    EXPECT_EQ(detail->getScore(), 25);
    EXPECT_EQ(detail->getCandiesEaten(), 1);
    EXPECT_EQ(candy->getTag(), BaseConsumable::kEatenTag);
    EXPECT_EQ(layer->getPlayStrategy()->getGameLogs()->count(), 0u) << "a hint's answer is not the learner's";
    EXPECT_EQ(layer->getLastResults()[0], 0);
}
