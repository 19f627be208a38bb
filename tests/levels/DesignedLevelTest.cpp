// A designed level of three layers (walking, walking, board) lying to the
// right of one another: the strip, the stages, the start and the count-down.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "board/PindroScene.h"
#include "characters/SkeletonCharacter.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "levels/GameLevel.h"
#include "levels/layers/StoryLayer.h"

namespace {

class DesignedLevel : public LevelFixture {};

TEST_F(DesignedLevel, StripOfThreeLayersLiesRightOfOneAnotherWithTheBoardAtTheOrigin) {
    GameLevel* level = stage("ThreeLayers");
    ASSERT_NE(level, nullptr);
    const float w = kPhoneWidth;
    struct Expected {
        int index;
        PointF position;
        bool board;
    };
    for (const Expected& e : {Expected{0, PointF(-2 * w, 0), false}, Expected{1, PointF(-w, 0), false},
                              Expected{2, PointF(0, 0), true}}) {
        SceneNode* layer = level->SceneNode::getChildByTag(20000 + e.index);
        ASSERT_NE(layer, nullptr) << "layer " << e.index;
        EXPECT_EQ(layer->getPosition(), e.position) << "layer " << e.index;
        EXPECT_EQ(layer->getLocalZOrder(), 2);
        EXPECT_EQ(dynamic_cast<PindroScene*>(layer) != nullptr, e.board) << "layer " << e.index;
    }
    EXPECT_EQ(level->SceneNode::getChildByTag(20002)->getName(), "BoardC");
    // Out of design mode the view jumps onto the first board at once.
    EXPECT_EQ(level->getCurrentPosition(), PointF(0, 0));
}

}  // namespace
