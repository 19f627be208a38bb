// A shipped level's board played by the learner's taps: the hero reaches the
// board, its game starts, taps walk the hero over the board's candies, and
// the end of the board ends the level.
#include <gtest/gtest.h>

#include <string>

#include "ShippedLevelFixture.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/controls/ControlsLayer.h"
#include "board/grid/LandGrid.h"
#include "board/pathfinding/PlayerDistancePair.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "engine/RefArray.h"
#include "engine/TextLabel.h"
#include "levels/GameLevel.h"

namespace {

constexpr int kBoardLayer = 2;

class LevelBoardPlay : public ShippedLevelFixture {
protected:
    PindroScene* board() {
        return dynamic_cast<PindroScene*>(level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase + kBoardLayer));
    }

    // The cell of a layer under a character's feet.
    PointF cellOn(int layer, Character* character) {
        return level_->getLayerGridCoordinatesFromLevelGridCoordinatesForLayer(
            level_->getAnyGridCoordinatesFromAnyContentCoordinates(character->getPosition()), layer);
    }

    // The screen (view) point of a layer's cell as the view shows it now.
    PointF screenPointOf(int layer, const PointF& cell) {
        const PointF point = cellPoint(layer, cell);
        const PointF view = level_->getCurrentPosition();
        return PointF(point.x + view.x, kPhoneHeight - (point.y + view.y + 20.0f));
    }

    BaseConsumable* candyOn(int layer, const PointF& cell) {
        return level_->findTileForLocation(level_->getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(cell, layer));
    }

    // A correct candy of a layer off the row of the nearest monster (a
    // monster strikes along its row) and off the hero's cell, with a bare
    // cell beside it on its row.
    BaseConsumable* correctCandyOn(int layer, PointF& cell, PointF& beside) {
        const PointF hero = cellOn(layer, level_->getHero());
        int monsterRow = -1;
        RefArray* enemies = level_->getEnemiesOrderByDistance(level_->getHero()->getPosition());
        for (RefCounted* entry : *enemies) {
            auto* pair = static_cast<PlayerDistancePair*>(entry);
            if (pair->getScreenIndex() == layer) {
                monsterRow = static_cast<int>(cellOn(layer, pair->getPlayer()).y);
                break;
            }
        }
        for (int row = 0; row < 4; ++row) {
            if (row == monsterRow) continue;
            for (int column = 0; column < 6; ++column) {
                BaseConsumable* candy = candyOn(layer, PointF(column, row));
                if (PointF(column, row) == hero || candy == nullptr || candy->getTag() != BaseConsumable::kCorrectTag)
                    continue;
                for (int side : {-1, 1}) {
                    const PointF next(column + side, row);
                    if (next.x < 0 || next.x > 5 || candyOn(layer, next) != nullptr) continue;
                    cell = PointF(column, row);
                    beside = next;
                    return candy;
                }
            }
        }
        return nullptr;
    }

    // The hero put beside a correct candy of the layer, which a tap then has it eat.
    void eatACorrectCandyOn(int layer) {
        PointF cell, beside;
        BaseConsumable* candy = correctCandyOn(layer, cell, beside);
        ASSERT_NE(candy, nullptr);
        level_->getHero()->setPosition(cellPoint(layer, beside));
        advance(0.1f);
        tap(screenPointOf(layer, cell));
        advance(3.0f);
        ASSERT_EQ(candy->getTag(), BaseConsumable::kEatenTag) << "layer " << layer;
    }

    // The hero walked over to the board's first cell: the level's rule starts its game.
    void reachTheBoard() {
        level_->getHero()->setPosition(cellPoint(kBoardLayer, PointF(0, 1)));
        advance(2.0f);
        ASSERT_TRUE(board()->isGameStarted());
    }
};

// The board's starting tip holds the level's taps while it shows; the hero
// is walked on the board by those taps, so they come back with the game.
TEST_F(LevelBoardPlay, AfterTheStartingTipTheLevelsTapsWalkTheHeroOntoABoardCandy) {
    stage("TikTokLevel");
    advance(4.0f);
    eatACorrectCandyOn(0);
    reachTheBoard();
    RefArray* logs = level_->getPlayStrategy()->getGameLogs();
    const std::size_t before = logs->count();
    eatACorrectCandyOn(kBoardLayer);
    EXPECT_EQ(logs->count(), before + 1);
    EXPECT_EQ(level_->getPlayStrategy()->getGameBoardDetail()->getCandiesEaten(), 2);
}

// A level's board is the level's: it shows its prompt on the level's
// controls, and its monster takes the hits of the level's shots alone.
TEST_F(LevelBoardPlay, ALevelsBoardUsesTheLevelsControlsAndItsMonsterOnlyTheLevelsShots) {
    stage("TikTokLevel");
    advance(4.0f);
    reachTheBoard();
    ControlsLayer* controls = board()->getControlLayer();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->getParent(), level_->getParent()) << "the controls over the level";
    ASSERT_NE(controls->getPromptLabel(), nullptr);
    EXPECT_FALSE(controls->getPromptLabel()->getString().empty());

    auto shotsLeft = [this] {
        int shots = 0;
        for (RefCounted* entry : *level_->getEnemiesOrderByDistance(level_->getHero()->getPosition())) {
            shots += static_cast<PlayerDistancePair*>(entry)->getPlayer()->getShotsCount();
        }
        return shots;
    };
    const int before = shotsLeft();
    eatACorrectCandyOn(kBoardLayer);
    EXPECT_EQ(shotsLeft(), before - 1) << "one shot, one hit";
}

}  // namespace
