/*
 * Checks where a sprite's size comes from: a registered image, the header of a real PNG, or a
 * sheet frame's untrimmed size. SetUp registers one background and one sheet, loads the sheet's
 * frames into the shared cache and clears the log, so the tests start from known sizes and count
 * only their own log lines. Failed creation must return null, log once and leak no object. Other
 * tests change images on living sprites, where a failed change keeps the old image, and cover
 * nine-slice sizing, batches and frame animation.
 */
#include "NodeTestScene.h"

#include <functional>

#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/SpriteFrame.h"
#include "engine/actions/FrameAnimationStep.h"

namespace {

class SpriteCreationTest : public NodeTestScene {
protected:
    void SetUp() override {
        NodeTestScene::SetUp();
        image("Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png", SizeF(1024, 768));
        // The sheet is registered before its frames are loaded below. "trimmed.png" occupies 30 by
        // 40 on the sheet but was 34 by 44 before trimming, and sprites report the latter.
        ImageSizeRegistry::getInstance()->registerSheet(
            "Assets/image/tessavon/buttons/buttons.plist",
            {{"back.png", SizeF(80, 60)},
             {"trimmed.png", RectF(80, 0, 30, 40), false, PointF(1, 2), SizeF(34, 44)}});
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Assets/image/tessavon/buttons/buttons.plist");
        AndroidLog::clear();
    }
};

TEST_F(SpriteCreationTest, ContentSizeIsTheImageOrTheUntrimmedFrame) {
    Sprite* file = Sprite::create("Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getContentSize(), SizeF(1024, 768));
    EXPECT_EQ(file->getAnchorPoint(), PointF(0.5f, 0.5f));
    EXPECT_EQ(file->describe(), "file=\"Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png\"");

    Sprite* framed = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getContentSize(), SizeF(34, 44));
    // The texture name follows from the sheet's: buttons.plist gives buttons.png.
    EXPECT_EQ(framed->getTextureFileName(), "Assets/image/tessavon/buttons/buttons.png");
    EXPECT_EQ(framed->describe(), "frame=\"trimmed.png\"");

    Sprite* byFrame = Sprite::createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName("back.png"));
    ASSERT_NE(byFrame, nullptr);
    EXPECT_EQ(byFrame->getContentSize(), SizeF(80, 60));

    // Creating a sprite without an image is allowed and gives size 0 by 0, whereas passing an
    // empty file name counts as a failure in the test further down.
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), SizeF(0, 0));
}

TEST_F(SpriteCreationTest, ARealPngIsSizedFromItsHeader) {
    // This image is not registered, so its size can only be read from the file written here.
    assets_.writePng("Assets/image/tessavon/loading/counter_background_long.png", 420, 36);
    Sprite* s = Sprite::create("Assets/image/tessavon/loading/counter_background_long.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), SizeF(420, 36));
}

TEST_F(SpriteCreationTest, MissingImagesGiveNullAndOneLogLine) {
    struct Case {
        const char* name;
        // Returns the base class so that one table can hold the makers of both plain and
        // nine-slice sprites.
        std::function<SceneNode*()> make;
    };
    const std::vector<Case> cases = {
        {"missing file", [] { return Sprite::create("Assets/none.png"); }},
        {"missing frame", [] { return Sprite::createWithSpriteFrameName("none.png"); }},
        {"null frame", [] { return Sprite::createWithSpriteFrame(nullptr); }},
        {"empty file name", [] { return Sprite::create(std::string()); }},
        {"nine-slice from a missing file", [] { return NineSliceSprite::create("Assets/none.9.png"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AndroidLog::clear();
        // Taken just before the attempt. No drain() runs before the comparison, so a failed object
        // must be gone by the time the call returns, not merely waiting to be released.
        long before = RefCounted::liveObjectCount();
        EXPECT_EQ(c.make(), nullptr);
        // The nine-slice case logs under the plain "Sprite" tag too.
        EXPECT_EQ(logLinesTagged("Sprite"), 1u);
        EXPECT_EQ(RefCounted::liveObjectCount(), before);  // nothing half-made is left behind
    }
}

TEST_F(SpriteCreationTest, ChangingTheImageChangesTheSizeUnlessItIsMissing) {
    Sprite* s = Sprite::createWithSpriteFrameName("back.png");
    ASSERT_TRUE(s->setSpriteFrame("trimmed.png"));
    EXPECT_EQ(s->getContentSize(), SizeF(34, 44));
    // Both failed changes must leave the sprite as it was, with frame and size still those of
    // "trimmed.png".
    EXPECT_FALSE(s->setSpriteFrame("none.png"));
    EXPECT_FALSE(s->setTexture("Assets/none.png"));
    EXPECT_EQ(s->getContentSize(), SizeF(34, 44));
    EXPECT_EQ(s->getFrameName(), "trimmed.png");
    ASSERT_TRUE(s->setTexture("Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png"));
    // Showing a whole file lets go of the frame, so the size comes from the image again.
    EXPECT_EQ(s->getSpriteFrame(), nullptr);
    EXPECT_EQ(s->getContentSize(), SizeF(1024, 768));
}

TEST_F(SpriteCreationTest, AFrameTheCacheDropsLivesOnInTheSpriteShowingIt) {
    Sprite* s = Sprite::createWithSpriteFrameName("back.png");
    scene_->addChild(s);
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("back.png");
    // Releases the references still pending, so that the sprite's own is what keeps the frame
    // alive. Without it the test could pass even if the sprite held none.
    drain();
    ASSERT_NE(s->getSpriteFrame(), nullptr);
    EXPECT_EQ(s->getSpriteFrame()->getName(), "back.png");
    EXPECT_EQ(s->getSpriteFrame()->getOriginalSize(), SizeF(80, 60));
}

TEST_F(SpriteCreationTest, TheTextureRectSetsTheShownSize) {
    Sprite* s = Sprite::create("Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png");
    s->setTextureRect(RectF(0, 0, 512, 768));
    EXPECT_EQ(s->getContentSize(), SizeF(512, 768));
}

TEST_F(SpriteCreationTest, ANineSliceSpriteKeepsTheSizeItIsGiven) {
    NineSliceSprite* s = NineSliceSprite::create("Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), SizeF(1024, 768));
    EXPECT_FALSE(s->hasExplicitSize());
    s->setContentSize(SizeF(200, 50));
    ASSERT_TRUE(s->setSpriteFrame("back.png"));
    // Once a size is given, a new image no longer changes it; getImageSize() still follows the
    // image.
    EXPECT_EQ(s->getContentSize(), SizeF(200, 50));
    EXPECT_EQ(s->getImageSize(), SizeF(80, 60));
    s->clearExplicitSize();
    // Falls back to the image shown now, 80 by 60, not to the 1024 by 768 it was created with.
    EXPECT_EQ(s->getContentSize(), SizeF(80, 60));
}

TEST_F(SpriteCreationTest, ABatchNeedsItsTexture) {
    SpriteBatch* batch = SpriteBatch::create("Assets/image/tessavon/buttons/buttons.png", 1);
    ASSERT_NE(batch, nullptr);  // a registered sheet's texture is known
    EXPECT_EQ(batch->getCapacity(), 1u);
    EXPECT_EQ(batch->getTextureFileName(), "Assets/image/tessavon/buttons/buttons.png");
    EXPECT_EQ(SpriteBatch::create("Assets/none.png"), nullptr);
    EXPECT_EQ(logLinesTagged("SpriteBatch"), 1u);
}

TEST_F(SpriteCreationTest, AFrameAnimationShowsEachFrameOnTheSprite) {
    ImageSizeRegistry::getInstance()->registerSheet(
        "Assets/image/tessavon/loading/waitspinner.plist",
        {{"waitspinner_1.gif", SizeF(64, 64)}, {"waitspinner_2.gif", SizeF(64, 64)},
         {"waitspinner_3.gif", SizeF(64, 64)}});
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Assets/image/tessavon/loading/waitspinner.plist");
    Sprite* spinner = Sprite::createWithSpriteFrameName("waitspinner_1.gif");
    scene_->addChild(spinner);
    spinner->runAction(
        FrameAnimationStep::create({"waitspinner_1.gif", "waitspinner_2.gif", "waitspinner_3.gif"}, 0.1f));
    std::vector<std::string> shown;
    // Three frames of 0.1 s take 0.3 s, and 20 ticks of about 16.7 ms run to 0.33 s, a little past
    // the end.
    for (int i = 0; i < 20; ++i) {
        tick();
        // Records a name only when it changes, so the list gives the order of the frames and not
        // how long each was shown.
        if (shown.empty() || shown.back() != spinner->getFrameName()) shown.push_back(spinner->getFrameName());
    }
    // Exactly three entries: the animation neither starts over nor returns to the first frame, and
    // the last one stays on the sprite.
    EXPECT_EQ(shown, (std::vector<std::string>{"waitspinner_1.gif", "waitspinner_2.gif", "waitspinner_3.gif"}));
}

}  // namespace
