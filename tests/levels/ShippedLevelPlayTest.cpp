// The first seconds of every shipped level, played through its rules: the
// opening line, the view gliding from the board back to the hero, a walk,
// and a correct candy fired at the walking layer's monster.
#include <gtest/gtest.h>

#include <cmath>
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
#include "board/strategies/BasePlayStrategy.h"
#include "characters/events/EventType.h"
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

    // A correct candy of layer 0 off the monster's row (a monster strikes
    // along its row), the farthest from the hero's cell so the walk takes steps.
    BaseConsumable* correctCandyOffRow(int monsterRow, const PointF& from, PointF& candyCell) {
        BaseConsumable* chosen = nullptr;
        float farthest = -1.0f;
        for (int column = 0; column < 6; ++column) {
            for (int row = 0; row < 4; ++row) {
                if (row == monsterRow) continue;
                BaseConsumable* candy = level_->findTileForLocation(
                    level_->getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(PointF(column, row), 0));
                if (candy == nullptr || candy->getTag() != BaseConsumable::kCorrectTag) continue;
                const float distance = std::abs(column - from.x) + std::abs(row - from.y);
                if (distance <= farthest) continue;
                farthest = distance;
                chosen = candy;
                candyCell = PointF(column, row);
            }
        }
        return chosen;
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

        PointF candyCell;
        BaseConsumable* candy = correctCandyOffRow(static_cast<int>(cellOf(monster).y), cellOf(hero), candyCell);
        ASSERT_NE(candy, nullptr);
        RefPtr<BaseConsumable> kept(candy);
        SceneNode* home = candy->getParent();
        const PointF shownAt = level->getLevelContentCoordinatesFromLayerContentCoordinatesForLayer(
            candy->getIconPosition(), 0);
        // The hero walks from where the level put it; the last step lifts the
        // candy into the level where it stands on the screen.
        tapCell(candyCell);
        bool lifted = false;
        for (int frame = 0; frame < 600 && candy->getTag() != BaseConsumable::kEatenTag; ++frame) {
            tick();
            if (lifted || candy->getParent() == home) continue;
            lifted = true;
            EXPECT_EQ(candy->getParent(), static_cast<SceneNode*>(level)) << "lifted into the hero's holder";
            EXPECT_NEAR(candy->getIconPosition().x, shownAt.x, 0.5f) << "the lifted candy stays where it was shown";
            EXPECT_NEAR(candy->getIconPosition().y, shownAt.y, 0.5f);
            EXPECT_EQ(level->getScreenIndexForContentCoordinates(candy->getIconPosition()), 0);
        }
        EXPECT_TRUE(lifted);
        EXPECT_EQ(cellOf(hero), candyCell) << "the hero walked onto the tapped candy";
        EXPECT_EQ(candy->getTag(), BaseConsumable::kEatenTag);
        advance(1.0f);
        EXPECT_LT(monster->getShotsCount(), shots) << "the eaten candy was fired at the monster";
        advance(2.5f);
        EXPECT_EQ(label->getString(), "") << "the opening line went 6 s after it showed";
    }
}

TEST_F(ShippedLevelPlay, AWalkHaltedUnderTheLiftedCandyLeavesItOnItsOwnLayerToBeEatenLater) {
    GameLevel* level = stage("TikTokLevel");
    ASSERT_NE(level, nullptr);
    advance(4.6f);
    SkeletonCharacter* hero = level->getHero();
    SkeletonCharacter* monster = monsterOfLayer0();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(monster, nullptr);
    const PointF start = cellOf(hero);
    PointF candyCell;
    RefPtr<BaseConsumable> candy(correctCandyOffRow(static_cast<int>(cellOf(monster).y), start, candyCell));
    ASSERT_TRUE(candy);
    SceneNode* home = candy->getParent();
    const PointF inLayer = candy->getIconPosition();
    tapCell(candyCell);
    for (int frame = 0; frame < 600 && candy->getParent() == home; ++frame) tick();
    ASSERT_NE(candy->getParent(), home) << "the last step lifted the candy";
    // An attack halts the hero before it lands on the candy.
    level->getPlayStrategy()->raiseEventOnGoodCharacterWithData(kHaltMove, nullptr);
    advance(1.0f);
    EXPECT_NE(candy->getTag(), BaseConsumable::kEatenTag);
    EXPECT_EQ(level->findTileForLocation(level->getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(candyCell, 0)),
              candy.get())
        << "its layer still holds it";

    // The next walk puts it back where it was, on its own layer.
    tapCell(start);
    for (int frame = 0; frame < 600 && candy->getParent() != home; ++frame) tick();
    EXPECT_EQ(candy->getParent(), home);
    EXPECT_EQ(candy->getLocalZOrder(), 5);
    EXPECT_NEAR(candy->getIconPosition().x, inLayer.x, 0.5f);
    EXPECT_NEAR(candy->getIconPosition().y, inLayer.y, 0.5f);
    advance(3.0f);
    tapCell(candyCell);
    for (int frame = 0; frame < 600 && candy->getTag() != BaseConsumable::kEatenTag; ++frame) tick();
    EXPECT_EQ(candy->getTag(), BaseConsumable::kEatenTag) << "and the hero eats it there";
}

}  // namespace
