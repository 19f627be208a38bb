// The world background as a player sees it behind a board: the world
// picture, the mountains, the drifting skies and the lava strip.
#include <string>
#include <vector>

#include "board/background/BackgroundLayer.h"
#include "characters/effects/EffectSprite.h"
#include "characters/effects/LightEffectNode.h"
#include "engine/BoxedString.h"
#include "engine/GLView.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "ui/UiFixture.h"

namespace {

using Frame = ImageSizeRegistry::FrameSpec;

// Builds background layers over made-up sprite sheets and checks where their pieces stand, how
// they move and which frames they use. SetUp registers the sheets of two worlds, one with a lava
// frame and one without, then runs a scene that the helper adds layers to. The tests find the
// pieces by the layer's tags and compare them with positions worked out from the window size.
// Since the sheets give just names and sizes, a layer can be laid out without image files.
class WorldBackground : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        sheets("monster", "", true);
        sheets("fire", "", false);
        scene_ = runScene();
    }

    // The three sheets of a world; `lava` puts a lava frame in the third.
    void sheets(const std::string& world, const std::string& suffix, bool lava, float pictureWidth = 1366.0f) {
        // For the monster world and no suffix the first sheet becomes
        // "Assets/image/tessavon/monster/backgrounds/world.plist". The layer has to arrive at the
        // same path by itself, so the folder and the suffix must match what it asks for.
        const std::string folder = "Assets/image/tessavon/" + world + "/backgrounds/";
        ImageSizeRegistry* registry = ImageSizeRegistry::getInstance();
        registry->registerSheet(folder + "world" + suffix + ".plist",
                                {Frame(world + ".png", SizeF(pictureWidth, 384.0f))});
        registry->registerSheet(folder + "world-0" + suffix + ".plist",
                                {Frame("mountains.png", SizeF(683.0f, 100.0f)), Frame("sky1.png", SizeF(683.0f, 192.0f)),
                                 Frame("sky2.png", SizeF(683.0f, 192.0f))});
        std::vector<Frame> third;
        if (lava) third.push_back(Frame("lava.png", SizeF(683.0f, 60.0f)));
        // The glow frame is there with or without lava, so the third sheet exists and is not empty
        // even for a world that has no lava.
        third.push_back(Frame(world + "-glow.png", SizeF(10.0f, 10.0f)));
        registry->registerSheet(folder + "world-1" + suffix + ".plist", third);
    }

    BackgroundLayer* background(const char* world, bool skies = true) {
        BackgroundLayer* layer = BackgroundLayer::create()->initForWorld(BoxedString::create(world), SizeF(W(), H()));
        // The layer's flag is the opposite of the parameter: skies = true clears it. It is set
        // before the layer joins the scene.
        layer->setShouldNotAddLoopingBackgrounds(!skies);
        scene_->addChild(layer);
        return layer;
    }

    static effect::EffectSprite* lit(SceneNode* node) { return dynamic_cast<effect::EffectSprite*>(node); }

    // The first light child decides, and children of other kinds are passed over; a sprite without
    // a light gives false. The light must have no normal map, be switched on and have exactly the
    // groups "g1" and "g-glow" in that order. Comparing the shininess with == works because 0.5
    // has an exact float value.
    static bool hasBackgroundLight(SceneNode* sprite) {
        for (SceneNode* child : sprite->getChildren()) {
            auto* light = dynamic_cast<effect::LightEffectNode*>(child);
            if (light == nullptr) continue;
            RefArray* groups = light->getGroups();
            return light->getNormalFileName() == nullptr && groups != nullptr && groups->count() == 2 &&
                   groups->atAs<BoxedString>(0)->text() == "g1" && groups->atAs<BoxedString>(1)->text() == "g-glow" &&
                   light->getIsLightsEnabled() && light->getShininess() == 0.5f;
        }
        return false;
    }

    Scene* scene_ = nullptr;
};

TEST_F(WorldBackground, WorldPictureIsTwiceTheWindowWideInViewWithTwoCopiesToItsLeft) {
    BackgroundLayer* layer = background("monster");
    SceneNode* holder = layer->getChildByTag(BackgroundLayer::kWorldPictureTag);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->getChildrenCount(), 3u);
    // Each copy is 2W wide and placed by its middle, so the one at W covers 0 to 2W. The copies at
    // -W and -3W join on without a gap, covering -2W to 0 and -4W to -2W.
    const float expectedX[] = {W(), -W(), -3.0f * W()};
    for (std::size_t i = 0; i < 3; ++i) {
        effect::EffectSprite* copy = lit(holder->getChildren()[i]);
        ASSERT_NE(copy, nullptr) << "copy " << i;
        EXPECT_EQ(copy->getFrameName(), "monster.png");
        EXPECT_NEAR(copy->getPositionX(), expectedX[i], 1e-2) << "copy " << i;
        EXPECT_NEAR(copy->getPositionY(), H() / 2.0f, 1e-2);
        EXPECT_NEAR(copy->getContentSize().width * copy->getScaleX(), 2.0f * W(), 1e-2);
        EXPECT_NEAR(copy->getContentSize().height * copy->getScaleY(), H(), 1e-2);
        EXPECT_TRUE(hasBackgroundLight(copy)) << "copy " << i;
    }
}

TEST_F(WorldBackground, ThreeMountainsStandSideBySideOnTheBottomEdge) {
    BackgroundLayer* layer = background("monster");
    SceneNode* mountains = layer->getChildByTag(BackgroundLayer::kMountainsTag);
    ASSERT_NE(mountains, nullptr);
    EXPECT_EQ(mountains->getLocalZOrder(), 3);
    ASSERT_EQ(mountains->getChildrenCount(), 3u);
    // The expected size is the frame's registered size times the layer's own piece scale, so these
    // numbers must follow those in sheets().
    const float w = 683.0f * layer->getScaleXOfPieces();
    const float h = 100.0f * layer->getScaleYOfPieces();
    std::vector<float> xs;
    for (SceneNode* piece : mountains->getChildren()) {
        ASSERT_NE(lit(piece), nullptr);
        EXPECT_EQ(lit(piece)->getFrameName(), "mountains.png");
        EXPECT_NEAR(piece->getPositionY(), h / 2.0f, 1e-2);
        EXPECT_NEAR(piece->getContentSize().width * piece->getScaleX(), w, 1e-2);
        EXPECT_TRUE(hasBackgroundLight(piece));
        xs.push_back(piece->getPositionX());
    }
    // The order is middle, left, right, not left to right. Neighbours stand exactly one width
    // apart, so their edges meet.
    EXPECT_NEAR(xs[0], 0.0f, 1e-2);
    EXPECT_NEAR(xs[1], -w, 1e-2);
    EXPECT_NEAR(xs[2], w, 1e-2);
}

TEST_F(WorldBackground, SkiesDriftRightAndAreBackInPlaceAfterOneCycle) {
    BackgroundLayer* layer = background("monster");
    SceneNode* first = layer->getChildByTag(BackgroundLayer::kFirstSkyTag);
    SceneNode* second = layer->getChildByTag(BackgroundLayer::kSecondSkyTag);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), 1);
    EXPECT_EQ(second->getLocalZOrder(), 2);
    EXPECT_EQ(first->getPosition(), PointF(-W(), 0.0f));
    ASSERT_EQ(first->getChildrenCount(), 2u);
    // The two halves of a sky are 2W apart, which is also the way it drifts in one cycle. When it
    // jumps back, one half takes the place of the other and the picture looks unchanged.
    EXPECT_NEAR(first->getChildren()[0]->getPositionX(), -W(), 1e-2);
    EXPECT_NEAR(first->getChildren()[1]->getPositionX(), W(), 1e-2);
    EXPECT_EQ(first->getChildren()[0]->getOpacity(), 255) << "skies of the layer itself show at once";

    advance(10.0f);
    EXPECT_NEAR(first->getPositionX(), -W() + W(), 2.0f) << "half of the 20 s cycle moves one window width";
    // Both skies travel 2W, so at 40 seconds a cycle the second has done a quarter after 10
    // seconds: W / 2, half as far as the first.
    EXPECT_NEAR(second->getPositionX(), -W() + W() / 2.0f, 2.0f) << "the second sky takes 40 s";
    advance(10.0f);
    // Within two frames of the cycle's end.
    EXPECT_NEAR(first->getPositionX(), -W(), 2.0f * 2.0f * W() / 20.0f / 60.0f);
    EXPECT_NEAR(first->getPositionY(), 0.0f, 1e-3);
}

TEST_F(WorldBackground, WithoutLoopingBackgroundsThereAreNoSkies) {
    BackgroundLayer* layer = background("monster", false);
    EXPECT_EQ(layer->getChildByTag(BackgroundLayer::kFirstSkyTag), nullptr);
    EXPECT_EQ(layer->getChildByTag(BackgroundLayer::kSecondSkyTag), nullptr);
    // The picture is checked as well, so that a layer that built nothing at all cannot pass.
    EXPECT_NE(layer->getChildByTag(BackgroundLayer::kWorldPictureTag), nullptr);
}

TEST_F(WorldBackground, LavaOnAnotherParentIsInvisibleForSevenSecondsThenFadesIn) {
    BackgroundLayer* layer = background("monster");
    SceneNode* level = SceneNode::create();
    scene_->addChild(level);
    layer->addLavaToParentWithPositionOffset(level, PointF(100.0f, 0.0f));
    layer->addLavaToParentWithPositionOffset(level, PointF(100.0f, 0.0f));  // replaces, never doubles
    int strips = 0;
    // Counts by tag because a lookup by tag gives back one child and would hide a second strip.
    for (SceneNode* child : level->getChildren()) strips += child->getTag() == BackgroundLayer::kLavaTag ? 1 : 0;
    EXPECT_EQ(strips, 1);
    SceneNode* lava = level->getChildByTag(BackgroundLayer::kLavaTag);
    ASSERT_NE(lava, nullptr);
    EXPECT_EQ(lava->getLocalZOrder(), 1);
    SceneNode* piece = lava->getChildren()[0];
    EXPECT_EQ(lit(piece)->getFrameName(), "lava.png");
    // The offset is added to the strip's usual start one window width to the left: 100 - W.
    EXPECT_NEAR(piece->getPositionX(), 100.0f - W(), 1e-2);

    // The three steps end at 6.9, 7.25 and 7.55 seconds: still hidden, partly faded in, fully
    // shown. Changing the delay or the length of the fade means moving these points too.
    advance(6.9f);
    EXPECT_EQ(piece->getOpacity(), 0);
    advance(0.35f);
    EXPECT_GT(piece->getOpacity(), 0);
    EXPECT_LT(piece->getOpacity(), 255);
    advance(0.3f);
    EXPECT_EQ(piece->getOpacity(), 255);

    layer->removeLava(level);
    EXPECT_EQ(level->getChildByTag(BackgroundLayer::kLavaTag), nullptr);
}

// Frames are cached by their bare name, so a "lava.png" left over from the monster world would be
// found by the fire world as well. The monster layer therefore has to come first and run for a
// frame.
TEST_F(WorldBackground, WorldWithoutALavaFrameGetsNoLavaAndTheOldWorldsFramesAreDropped) {
    background("monster");
    tick();
    BackgroundLayer* fire = background("fire");
    SceneNode* level = SceneNode::create();
    scene_->addChild(level);
    fire->addLavaToParentWithPositionOffset(level, PointF());
    EXPECT_EQ(level->getChildByTag(BackgroundLayer::kLavaTag), nullptr);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("lava.png"), nullptr)
        << "the monster world's lava frame went when the fire world came";
}

TEST_F(WorldBackground, SmallTextureLimitLoadsTheLowResolutionSheets) {
    // The limit is set before the layer is made, because the layer picks its sheets by it. The
    // magic world is registered with the low suffix alone, so finding any picture proves that
    // those sheets were chosen.
    director()->getOpenGLView()->setMaxTextureSize(2048);
    sheets("magic", "-androidlow", false, 683.0f);
    BackgroundLayer* layer = background("magic");
    SceneNode* holder = layer->getChildByTag(BackgroundLayer::kWorldPictureTag);
    ASSERT_EQ(holder->getChildrenCount(), 3u);
    // The low picture is 683 wide, not 1366, so it needs twice the scale to fill the same 2W.
    EXPECT_NEAR(holder->getChildren()[0]->getScaleX(), 2.0f * W() / 683.0f, 1e-4);
}

TEST_F(WorldBackground, NobodyLoggedInShowsTheMonsterWorldAndUpdatePositionMovesPictureAndMountains) {
    // No world is passed here, so the layer has to settle on one itself; with no learner logged in
    // it is the monster world.
    BackgroundLayer* layer = BackgroundLayer::node();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getWorld()->text(), "monster");
    ASSERT_EQ(layer->getBackgrounds()->count(), 3u);
    EXPECT_EQ(layer->getBackgrounds()->atAs<BoxedString>(2)->text(), "monster.png");
    scene_->addChild(layer);
    layer->updatePosition(PointF(-50.0f, 10.0f));
    // The picture and the mountains take the given position as it is, both the same, so they move
    // together.
    EXPECT_EQ(layer->getChildByTag(BackgroundLayer::kWorldPictureTag)->getPosition(), PointF(-50.0f, 10.0f));
    EXPECT_EQ(layer->getChildByTag(BackgroundLayer::kMountainsTag)->getPosition(), PointF(-50.0f, 10.0f));
    EXPECT_EQ(layer->className(), "BackgroundLayer");
}

TEST_F(WorldBackground, WorldWithoutSheetsShowsNothingAndSaysSo) {
    BackgroundLayer* layer = background("nowhere");
    // The tagged holders exist even when no frame was found. They are just empty, so a lookup by
    // tag still gives a node.
    EXPECT_EQ(layer->getChildByTag(BackgroundLayer::kWorldPictureTag)->getChildrenCount(), 0u);
    EXPECT_EQ(layer->getChildByTag(BackgroundLayer::kMountainsTag)->getChildrenCount(), 0u);
    EXPECT_TRUE(logged("no sheet Assets/image/tessavon/nowhere/backgrounds/world.plist"));
}

}  // namespace
