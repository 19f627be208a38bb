// The first seconds of every shipped level, played through its rules: the
// opening line, the view gliding from the board back to the hero, a walk,
// and a correct candy fired at the walking layer's monster.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedLevelFixture.h"
#include "board/controls/ControlsLayer.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/TextLabel.h"
#include "board/pathfinding/PlayerDistancePair.h"
#include "levels/GameLevel.h"
#include "levels/layers/StoryLayer.h"

namespace {

class ShippedLevelPlay : public ShippedLevelFixture {
protected:
    PointF layerView(int index) {
        const PointF layer = level_->getLayerPositionForIndex(index);
        return PointF(-layer.x, -layer.y);
    }

    PointF cellOf(SkeletonCharacter* character) {
        return level_->getLayerGridCoordinatesFromLevelGridCoordinatesForLayer(
            level_->getAnyGridCoordinatesFromAnyContentCoordinates(character->getPosition()), 0);
    }

    void tapCell(const PointF& cell) {
        const PointF point = cellPoint(0, cell);
        const PointF view = level_->getCurrentPosition();
        tap(PointF(point.x + view.x, kPhoneHeight - (point.y + view.y)));
    }

    // The walking layer's monster: the first character of layer 0 other than the hero.
    SkeletonCharacter* monsterOfLayer0() {
        RefArray* enemies = level_->getEnemiesOrderByDistance(level_->getHero()->getPosition());
        for (RefCounted* entry : *enemies) {
            auto* pair = static_cast<PlayerDistancePair*>(entry);
            if (pair->getScreenIndex() == 0) return pair->getPlayer();
        }
        return nullptr;
    }

    // A correct candy of layer 0 with a bare cell beside it on its row, and
    // that cell, off the monster's row (a monster strikes along its row).
    BaseConsumable* correctCandyWithNeighbour(int monsterRow, PointF& candyCell, PointF& beside) {
        for (int column = 0; column < 6; ++column) {
            for (int row = 0; row < 4; ++row) {
                if (row == monsterRow) continue;
                BaseConsumable* candy = level_->findTileForLocation(
                    level_->getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(PointF(column, row), 0));
                if (candy == nullptr || candy->getTag() != BaseConsumable::kCorrectTag) continue;
                for (int side : {-1, 1}) {
                    const PointF next(column + side, row);
                    if (next.x < 0 || next.x > 5) continue;
                    if (level_->findTileForLocation(level_->getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(next, 0)) !=
                        nullptr)
                        continue;
                    candyCell = PointF(column, row);
                    beside = next;
                    return candy;
                }
            }
        }
        return nullptr;
    }
};

TEST_F(ShippedLevelPlay, EveryLevelOpensGlidesBackToTheHeroWalksAndFiresAtItsMonster) {
    const std::vector<std::string> levels = levelScenes();
    ASSERT_EQ(levels.size(), 20u);
    for (const std::string& name : levels) {
        SCOPED_TRACE(name);
        GameLevel* level = stage(name);
        ASSERT_NE(level, nullptr);
        auto* label = director()->getRunningScene()->getChildByTagAs<TextLabel>(GameLevel::kDialogueLabelTag);
        ASSERT_NE(label, nullptr);

        advance(1.1f);
        EXPECT_NE(label->getString(), "") << "the opening line shows a second after the start";
        EXPECT_NE(level->getControlsLayer()->getPromptLabel()->getString(), "") << "the prompt says what to eat";

        // The view starts on the board and comes back, layer by layer, to the hero.
        advance(3.5f);
        EXPECT_NEAR(level->getCurrentPosition().x, layerView(0).x, level->getCellWidth());
        EXPECT_EQ(level->getCurrentViewPortAction(), nullptr);

        SkeletonCharacter* hero = level->getHero();
        ASSERT_NE(hero, nullptr);
        SkeletonCharacter* monster = monsterOfLayer0();
        ASSERT_NE(monster, nullptr);
        ASSERT_GT(monster->getShotsCount(), 0);
        const int shots = monster->getShotsCount();

        PointF candyCell, beside;
        BaseConsumable* candy = correctCandyWithNeighbour(static_cast<int>(cellOf(monster).y), candyCell, beside);
        ASSERT_NE(candy, nullptr);
        // Put the hero beside the candy, out of the monster's way, then play.
        hero->setPosition(cellPoint(0, beside));
        tapCell(candyCell);
        advance(2.5f);
        EXPECT_EQ(cellOf(hero), candyCell) << "the hero walked onto the tapped candy";
        EXPECT_EQ(candy->getTag(), BaseConsumable::kEatenTag);
        EXPECT_LT(monster->getShotsCount(), shots) << "the eaten candy was fired at the monster";
        advance(2.5f);
        EXPECT_EQ(label->getString(), "") << "the opening line went 6 s after it showed";
    }
}

}  // namespace
