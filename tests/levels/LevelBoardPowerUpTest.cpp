// A power-up placed on a designed level's board that does not sit at the
// level's origin: where it may go, how it stands on its cell and appears.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "board/PindroScene.h"
#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "engine/RefArray.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "levels/GameLevel.h"

namespace {

// Places power-ups on a board on layer 1, away from the level's origin, and checks the choice of
// cell, the look of the placed node and its removal by a refill. SetUp leaves a started board with
// its candies shown. The tests then hide the pictures of candies, which is what makes their cells
// count as eaten, and call spawnNewPowerUp themselves. The list of candies is read afresh from the
// board's floating sprites on every call, so a placed power-up turns up in it too.
constexpr int kBoardLayer = 1;
constexpr int kFireFigureTag = 102021;

class LevelBoardPowerUp : public LevelFixture {
protected:
    // The order matters: the board is taken as the real game controller after startGameBoard, and
    // the 1.5 seconds let the candies' pictures appear, so that a hidden one stands for an eaten
    // candy. A failed assertion here keeps the test's body from running.
    void SetUp() override {
        LevelFixture::SetUp();
        stage("PowerUpInTheMiddle");
        level_->startGameBoard();
        board_ = dynamic_cast<PindroScene*>(level_->getRealGameController());
        ASSERT_NE(board_, nullptr);
        ASSERT_NE(board_->getPosition(), PointF()) << "the board is away from the level's origin";
        advance(1.5f);  // the candies have appeared
    }

    std::vector<BaseConsumable*> boardCandies() const {
        std::vector<BaseConsumable*> candies;
        for (RefCounted* entry : *board_->getFloatingSprites()) {
            if (auto* candy = dynamic_cast<BaseConsumable*>(entry)) candies.push_back(candy);
        }
        return candies;
    }

    // Hides the picture alone. The candy stays among the floating sprites, and its grid position
    // can still be read.
    static void hide(BaseConsumable* candy) { candy->getIconSprite()->setVisible(false); }

    BaseConsumable* powerUp() const {
        for (BaseConsumable* candy : boardCandies()) {
            if (!candy->isNotPowerUp()) return candy;
        }
        return nullptr;
    }

    PindroScene* board_ = nullptr;
};

// Hides three candies with the hero on the first one's cell, which leaves 3 - 1 = 2 free cells,
// and the board refuses. A fourth hidden candy makes it 3, and the power-up must then go to a cell
// other than the hero's.
TEST_F(LevelBoardPowerUp, TheCellTheHeroStandsOnIsNoPlaceForAPowerUp) {
    const std::vector<BaseConsumable*> candies = boardCandies();
    ASSERT_GE(candies.size(), 4u);
    // The hero on the first candy's cell of the board, which is eaten with two others.
    level_->getHero()->setPosition(cellPoint(kBoardLayer, candies[0]->getGridPosition()));
    for (std::size_t i = 0; i < 3; ++i) hide(candies[i]);
    EXPECT_FALSE(board_->spawnNewPowerUp()) << "two eaten cells away from the hero are too few";
    EXPECT_EQ(powerUp(), nullptr);
    hide(candies[3]);
    ASSERT_TRUE(board_->spawnNewPowerUp());
    ASSERT_NE(powerUp(), nullptr);
    EXPECT_NE(powerUp()->getGridPosition(), candies[0]->getGridPosition());
}

TEST_F(LevelBoardPowerUp, APowerUpStandsOnItsCellAndFadesInAsACandyDoes) {
    const std::vector<BaseConsumable*> candies = boardCandies();
    ASSERT_GE(candies.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) hide(candies[i]);
    ASSERT_TRUE(board_->spawnNewPowerUp());
    BaseConsumable* placed = powerUp();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->getParent(), board_);
    EXPECT_EQ(placed->getLocalZOrder(), PindroScene::kCandyZ);
    const PointF cell = placed->getGridPosition();
    // The expected point comes from the board's own grid, so the level's offset to the board does
    // not enter into it.
    const PointF point = board_->getLandGrid()->grid2ContentPoint(cell.x, cell.y);
    // The power-up's figure takes the place of its picture.
    SceneNode* figure = placed->getChildByTag(kFireFigureTag);
    TextLabel* label = placed->getLabel();
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(figure->getPositionX(), point.x);
    EXPECT_GT(figure->getPositionY(), point.y + 1.0f) << "raised to stand on its cell's point, as a candy's picture is";
    EXPECT_FLOAT_EQ(figure->getPositionY(), label->getPositionY());
    EXPECT_EQ(label->getOpacity(), 0) << "it appears, as a candy does";
    EXPECT_EQ(label->getScaleX(), 0.0f);
    // The fade has ended by 1.3 seconds, and it stops at 204 of 255, which is 80 percent and not
    // full opacity.
    advance(1.3f);
    EXPECT_EQ(label->getOpacity(), 204);
    EXPECT_GT(label->getScaleX(), 0.0f);
}

// Hides every candy before placing the power-up, so the power-up is the one thing still shown. The
// board must nevertheless agree to a refill.
TEST_F(LevelBoardPowerUp, ARefillTakesThePowerUpAndLeavesNoNodeOfItBehind) {
    for (BaseConsumable* candy : boardCandies()) hide(candy);
    ASSERT_TRUE(board_->spawnNewPowerUp());
    ASSERT_TRUE(board_->canSpawnNewCandies());
    board_->spawnNewCandies();
    advance(1.6f);
    ASSERT_GT(boardCandies().size(), 0u);
    EXPECT_EQ(powerUp(), nullptr);
    // Counts the candy nodes among the board's children and compares them with the list of
    // floating sprites. A node dropped from the list but left in the scene would make the first
    // number larger.
    std::size_t nodes = 0;
    for (SceneNode* child : board_->getChildren()) nodes += dynamic_cast<BaseConsumable*>(child) != nullptr ? 1 : 0;
    EXPECT_EQ(nodes, boardCandies().size()) << "only the new candies are on the board";
}

}  // namespace
