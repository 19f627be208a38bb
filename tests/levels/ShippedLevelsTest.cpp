// The shipped level files: every designed level the story's scenes name
// loads with its layer files and the common rules, and stages to its first
// board with the hero and candies on its first walking layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedLevelFixture.h"
#include "board/PindroScene.h"
#include "characters/SkeletonCharacter.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/SceneDirector.h"
#include "levels/GameLevel.h"
#include "levels/LevelDetail.h"
#include "levels/layers/StoryLayer.h"
#include "levels/rules/ConditionEvaluators.h"

namespace {

using ShippedLevels = ShippedLevelFixture;

TEST_F(ShippedLevels, EveryLevelOfTheStoryStagesToItsFirstBoard) {
    const std::vector<std::string> levels = levelScenes();
    ASSERT_EQ(levels.size(), 20u);
    for (const std::string& name : levels) {
        GameLevel* level = stage(name);
        ASSERT_NE(level, nullptr) << name;
        LevelDetail* detail = level->getSceneDetail();
        EXPECT_GE(detail->getLayers()->count(), 3u) << name;
        SkeletonCharacter* hero = level->getHero();
        ASSERT_NE(hero, nullptr) << name;
        EXPECT_TRUE(hero->getIsHero()) << name;
        EXPECT_EQ(level->getScreenIndexForContentCoordinates(hero->getPosition()), 0) << name << ": the hero starts on layer 0";
        auto* first = dynamic_cast<StoryLayer*>(level->SceneNode::getChildByTag(GameLevel::kLayerTagBase));
        ASSERT_NE(first, nullptr) << name;
        EXPECT_TRUE(first->anyCandiesLeft()) << name;
        auto* board = dynamic_cast<PindroScene*>(level->getRealGameController());
        ASSERT_NE(board, nullptr) << name;
        EXPECT_TRUE(board->getIsInitialized()) << name;
        EXPECT_EQ(level->getCurrentPosition(), PointF(-board->getPositionX(), -board->getPositionY())) << name;
        // The level's own rules, then the eleven common ones.
        EXPECT_EQ(level->getConditionEvaluators()->getEvaluatorExecutorPairs()->count(),
                  detail->getConditionActionPairs()->count())
            << name;
        EXPECT_GT(detail->getConditionActionPairs()->count(), 11u) << name;
        advance(6.5f);
    }
}

}  // namespace
