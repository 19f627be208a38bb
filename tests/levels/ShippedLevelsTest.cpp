// The shipped level files: every designed level the story's scenes name
// loads with its layer files and the common rules, and stages to its first
// board with the hero and candies on its first walking layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedLevelFixture.h"
#include "board/PindroScene.h"
#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/Scene.h"
#include "engine/BoxedString.h"
#include "engine/SceneDirector.h"
#include "levels/GameLevel.h"
#include "levels/LevelDetail.h"
#include "levels/layers/StoryLayer.h"
#include "levels/rules/ConditionEvaluators.h"

namespace {

using ShippedLevels = ShippedLevelFixture;

// All levels are staged one after another in a single fixture, so each one after the first also
// has to cope with what the previous level left behind. The name is streamed into the checks to
// tell which level failed.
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
        // The qualified call goes past any getChildByTag that GameLevel itself may declare. The
        // layer under the base tag is the first walking layer.
        auto* first = dynamic_cast<StoryLayer*>(level->SceneNode::getChildByTag(GameLevel::kLayerTagBase));
        ASSERT_NE(first, nullptr) << name;
        EXPECT_TRUE(first->anyCandiesLeft()) << name;
        auto* board = dynamic_cast<PindroScene*>(level->getRealGameController());
        ASSERT_NE(board, nullptr) << name;
        EXPECT_TRUE(board->getIsInitialized()) << name;
        // The level is moved by the negated board position, which brings the board's origin to the
        // view's origin: a board at x = 960 needs the level at x = -960.
        EXPECT_EQ(level->getCurrentPosition(), PointF(-board->getPositionX(), -board->getPositionY())) << name;
        // The level's own rules, then the eleven common ones.
        EXPECT_EQ(level->getConditionEvaluators()->getEvaluatorExecutorPairs()->count(),
                  detail->getConditionActionPairs()->count())
            << name;
        // Strictly more than eleven, so a level that loaded the common rules but none of its own
        // fails here.
        EXPECT_GT(detail->getConditionActionPairs()->count(), 11u) << name;
        advance(6.5f);
    }
}

// On a board outside the magic world the fires must be null, not just an empty array. The roots
// are held by RefPtr through a rebuild and a scene change, so their parents can still be read
// after the board has let them go.
TEST_F(ShippedLevels, TheBoardsOfTheMagicWorldBurnThreeDiamondsWhichGoWithTheBoard) {
    int magicLevels = 0;
    for (const std::string& name : levelScenes()) {
        SCOPED_TRACE(name);
        GameLevel* level = stage(name, false);
        ASSERT_NE(level, nullptr);
        // The reference keeps the board readable after its scene has been replaced at the end of
        // the loop.
        RefPtr<PindroScene> board(dynamic_cast<PindroScene*>(level->getRealGameController()));
        ASSERT_TRUE(board);
        LandGrid* land = board->getLandGrid();
        ASSERT_NE(land, nullptr);
        RefArray* fires = board->getDiamondFires();
        if (land->getWorld()->text() != "magic") {
            EXPECT_EQ(fires, nullptr);
            continue;
        }
        // Counted so that the test cannot pass by finding no magic board.
        ++magicLevels;
        ASSERT_NE(fires, nullptr);
        ASSERT_EQ(fires->count(), 3u);
        const SizeF size = board->getSzWin();
        struct Expected {
            PointF at;
            float rotation;
        };
        // Places are fractions of the board's size. On a board of 1000 by 600 they are (600, 0),
        // about (166.7, 168) and about (857.1, 480), and just the second fire is tilted.
        const Expected expected[] = {{PointF(size.width * 3 / 5, 0), 0.0f},
                                     {PointF(size.width / 6, size.height * 0.28f), 20.0f},
                                     {PointF(size.width * 6 / 7, size.height * 4 / 5), 0.0f}};
        std::vector<RefPtr<SceneNode>> roots;
        for (std::size_t i = 0; i < 3; ++i) {
            auto* fire = fires->atAs<SkeletonCharacter>(i);
            ASSERT_NE(fire, nullptr);
            EXPECT_EQ(fire->className()->text(), "DiamondFire");
            SceneNode* root = fire->getRootNode();
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(root->getParent(), board.get()) << i;
            EXPECT_EQ(root->getLocalZOrder(), 1) << i;
            EXPECT_NEAR(root->getPositionX(), expected[i].at.x, 0.01f) << i;
            EXPECT_NEAR(root->getPositionY(), expected[i].at.y, 0.01f) << i;
            EXPECT_EQ(root->getRotation(), expected[i].rotation) << i;
            // The bounding box grows with a tilt, so the height is measured at rotation 0 and the
            // tilt is put back afterwards. A board 600 high expects 40.
            root->setRotation(0.0f);
            EXPECT_NEAR(root->getBoundingBox().size.height, size.height / 15, 0.01f) << i << ": a fifteenth of the board";
            root->setRotation(expected[i].rotation);
            roots.emplace_back(root);
        }
        // A grid built again burns new diamonds in place of the old ones.
        board->createGrid();
        // The old roots are still alive through the list, so a null parent means they were really
        // detached.
        for (const RefPtr<SceneNode>& root : roots) EXPECT_EQ(root->getParent(), nullptr);
        roots.clear();
        ASSERT_NE(board->getDiamondFires(), nullptr);
        ASSERT_EQ(board->getDiamondFires()->count(), 3u);
        for (RefCounted* fire : *board->getDiamondFires()) {
            roots.emplace_back(static_cast<SkeletonCharacter*>(fire)->getRootNode());
            EXPECT_EQ(roots.back()->getParent(), board.get());
        }
        // Leaving the level takes the fires with the board.
        director()->replaceScene(Scene::create());
        // A replaced scene leaves with a later frame, so frames have to run before the fires are
        // checked.
        tick(2);
        EXPECT_EQ(board->getDiamondFires(), nullptr);
        for (const RefPtr<SceneNode>& root : roots) EXPECT_EQ(root->getParent(), nullptr);
    }
    EXPECT_GT(magicLevels, 0) << "the story has boards in the magic world";
}

}  // namespace
