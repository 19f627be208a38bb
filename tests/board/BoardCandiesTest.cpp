#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "BoardFixture.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/grid/LandGrid.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"

// The candies of a running board: what eaten candies leave behind, when the
// board needs new candies, and the refill itself.
namespace {

void eat(BaseConsumable* candy) { candy->updateAndTagAndIsVisible(BoxedString::create(""), BaseConsumable::kEatenTag, false); }

class BoardCandies : public BoardFixture {
protected:
    // Eats correct candies until `left` remain; answers the cells that remain.
    std::vector<std::pair<int, int>> leaveCorrect(std::size_t left) {
        auto cells = cellsWhere(true);
        while (cells.size() > left) {
            eat(candyAt(cells.back().first, cells.back().second));
            cells.pop_back();
        }
        return cells;
    }
};

TEST_F(BoardCandies, EatenCandiesStayInTheListHiddenAndTheQueriesSkipThem) {
    PindroScene* layer = startSoloBoard();
    const std::size_t placed = layer->getFloatingSprites()->count();
    const auto correct = cellsWhere(true);
    const auto wrong = cellsWhere(false);
    ASSERT_FALSE(correct.empty());
    ASSERT_FALSE(wrong.empty());
    EXPECT_EQ(correct.size() + wrong.size(), placed);
    EXPECT_EQ(layer->getTotalAnswersLeft(), static_cast<int>(correct.size()));
    EXPECT_EQ(layer->getTotalInCorrectAnswersLeft(), static_cast<int>(wrong.size()));
    BaseConsumable* first = candyAt(correct.front().first, correct.front().second);
    eat(first);
    eat(candyAt(wrong.front().first, wrong.front().second));
    EXPECT_EQ(layer->getFloatingSprites()->count(), placed) << "eaten candies stay until the next refill";
    EXPECT_EQ(cellsWhere(true).size(), correct.size() - 1);
    EXPECT_EQ(cellsWhere(false).size(), wrong.size() - 1);
    EXPECT_EQ(candyAt(correct.front().first, correct.front().second), nullptr) << "a hidden candy is not found";
    EXPECT_EQ(layer->getTotalCorrectAnswers(), static_cast<int>(correct.size())) << "the response still counts it";
}

struct RefillCase {
    const char* name;
    std::size_t correctLeft;
    int monster;  // -1 none, 0 on the first left candy, 1 on a cell of its own
    bool needsNewCandies;
};

void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }

class RefillNeed : public BoardCandies, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillNeed, BoardNeedsNewCandiesOnlyWhenNoReachableCorrectCandyIsLeft) {
    const RefillCase& c = GetParam();
    PindroScene* layer = startSoloBoard();
    BasePlayStrategy* strategy = layer->getPlayStrategy();
    const auto left = leaveCorrect(c.correctLeft);
    ASSERT_EQ(left.size(), c.correctLeft);
    if (c.monster >= 0) {
        SkeletonCharacter* monster = strategy->addOtherPlayerAtXAtY(BoxedString::create("Zavo"), 5, 3);
        ASSERT_NE(monster, nullptr);
        // Its reach is its own cell only: a candy on that cell is guarded.
        const std::pair<int, int> cell = c.monster == 0 ? left.front() : std::make_pair(5, 3);
        monster->setPosition(layer->getLandGrid()->grid2ContentPoint(cell.first, cell.second));
        ASSERT_EQ(strategy->getBadCharacter(), monster);
    }
    EXPECT_EQ(layer->noCorrectAnswerOnTheBoard(), c.needsNewCandies);
    EXPECT_EQ(layer->anyCandiesLeft(), c.correctLeft > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefillNeed,
    ::testing::Values(RefillCase{"NoneLeft", 0, -1, true}, RefillCase{"OneLeftWithoutAMonster", 1, -1, false},
                      RefillCase{"OneLeftGuardedByTheMonster", 1, 0, true},
                      RefillCase{"OneLeftOutOfTheMonstersReach", 1, 1, false},
                      RefillCase{"TwoLeftOneGuarded", 2, 0, false}, RefillCase{"ThreeLeftNeverRefill", 3, 0, false}),
    [](const ::testing::TestParamInfo<RefillCase>& info) { return std::string(info.param.name); });

TEST_F(BoardCandies, RefillClearsTheBoardThenPlacesNewCandiesInTheSameGamePlay) {
    PindroScene* layer = startSoloBoard();
    const int equationsBefore = queryInt("select count(*) from GamePlayEquations");
    leaveCorrect(0);
    EXPECT_TRUE(layer->canSpawnNewCandies());
    layer->spawnNewCandies();
    EXPECT_TRUE(layer->getIsReSpawning());
    EXPECT_FALSE(layer->canSpawnNewCandies()) << "one refill at a time";
    EXPECT_EQ(layer->getFloatingSprites()->count(), 0u) << "the list empties at once";
    advance(1.4f);
    EXPECT_EQ(layer->getFloatingSprites()->count(), 0u);
    advance(0.2f);
    EXPECT_GT(cellsWhere(true).size(), 0u) << "new candies 1.5 s after the refill began";
    EXPECT_TRUE(layer->getIsReSpawning());
    EXPECT_GT(queryInt("select count(*) from GamePlayEquations"), equationsBefore);
    EXPECT_EQ(queryInt("select count(*) from GamePlays"), 1);
    EXPECT_EQ(queryInt("select count(distinct gamePlayId) from GamePlayEquations"), 1);
    advance(1.4f);
    EXPECT_FALSE(layer->getIsReSpawning()) << "1.3 s after the new candies";
    EXPECT_TRUE(played("woosh-reverse"));
    EXPECT_FALSE(layer->isGameOver());
}

TEST_F(BoardCandies, BoardIsItsOwnOneLayerLevel) {
    PindroScene* layer = startSoloBoard();
    const PointF cell(2, 3);
    EXPECT_EQ(layer->getGridPtFromLayerToLevel(cell), cell);
    EXPECT_EQ(layer->getGridPtFromLevelToLayer(cell), cell);
    EXPECT_EQ(layer->getContentPtFromLayerToLevel(cell, 4), cell);
    EXPECT_EQ(layer->getScreenIndexFromGridCoordinates(cell), 0);
    EXPECT_EQ(layer->getCurrentLayerForPosition(cell), static_cast<GameLevelLayer*>(layer));
    EXPECT_EQ(layer->getCharacterByName(BoxedString::create("Doze")), nullptr);
    EXPECT_EQ(layer->gridToContentCoordinates(cell), layer->getLandGrid()->grid2ContentCoord(cell));
    SceneNode* node = SceneNode::create();
    static_cast<NodeInterface*>(layer)->addChild(node, 7);
    EXPECT_EQ(node->getParent(), layer);
    EXPECT_EQ(node->getLocalZOrder(), 7);
}

TEST_F(BoardCandies, LeavingABoardThatNeverStartedDoesNothingForTheMissingParts) {
    RefPtr<PindroScene> layer(PindroScene::create());
    Scene* scene = Scene::create();
    scene->addChild(layer.get(), 1);
    runScene(scene);
    director()->reset();
    drain();
    EXPECT_EQ(layer->SceneNode::getParent(), nullptr);
    EXPECT_FALSE(layer->isCountDownRunning());
}

}  // namespace
