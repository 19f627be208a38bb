// Sprites lit by the scene's light sources through a light-effect child:
// tints without a normal map, per-pixel lamps with one, the uniforms a lit
// sprite draws with, and the rebuild after the GL context is lost.
#include <gtest/gtest.h>

#include <functional>

#include "EffectsFixture.h"
#include "characters/effects/EffectSprite.h"
#include "characters/effects/LightEffect.h"
#include "characters/effects/LightEffectNode.h"
#include "characters/effects/LightsHolder.h"
#include "characters/lights/BaseLightSource.h"
#include "characters/lights/Sun.h"
#include "characters/lights/Sun2.h"
#include "characters/lights/Sun3.h"
#include "characters/lights/Sun4.h"
#include "characters/lights/SunBlack.h"
#include "characters/lights/SunOrange.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/SceneDirector.h"
#include "engine/ShaderProgram.h"
#include "engine/ShaderProgramState.h"
#include "engine/Texture.h"

namespace {

using effect::EffectSprite;
using effect::LightEffect;
using effect::LightEffectNode;
using effect::LightsHolder;
using Uniform = ShaderProgramState::Uniform;

// These tests light sprites through a light node and read back the resulting tint or shader
// uniforms. A test adds lights with group names to the scene, then a sprite whose child node lists
// the groups it accepts; on a later frame the node gathers the matching lights. Without a normal
// map the sprite is only tinted, while with one it gets a lamp whose program state holds the
// uniforms. The fixture registers image and sheet sizes first, since sprites and sheet coordinates
// are measured from them.
class LightEffects : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        ImageSizeRegistry::getInstance()->registerImage("Assets/image/test/row.png", SizeF(200, 100));
        ImageSizeRegistry::getInstance()->registerImage("Assets/image/test/row_n.png", SizeF(200, 100));
        ImageSizeRegistry::getInstance()->registerSheet(
            "Assets/image/test/rows_n.plist", {{"monster-Row1_n.png", RectF(0, 0, 200, 100), false, PointF(), SizeF(200, 100)}});
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Assets/image/test/rows_n.plist");
    }

    // A lit sprite of 200 x 100 at (100, 100) in the scene, with a light node
    // (normal map or null) for the groups "g1" and "g-glow".
    EffectSprite* litSprite(const char* normalMap, SceneNode* parent = nullptr, bool enabled = true) {
        EffectSprite* sprite = EffectSprite::create("Assets/image/test/row.png");
        sprite->setPosition(PointF(100, 100));
        node_ = LightEffectNode::createWithGroupsSpecularColorShininess(
            normalMap != nullptr ? BoxedString::create(normalMap) : nullptr, groups({"g1", "g-glow"}),
            Color4F(1, 1, 1, 1), 0.5f, enabled);
        // The member is overwritten on every call, so a test that makes two lit sprites must save
        // the first node before making the second.
        sprite->addChild(node_);
        (parent != nullptr ? parent : scene_)->addChild(sprite);
        return sprite;
    }

    // The groups are set before the sun enters the scene, so the first frame can already match it.
    // The z order matters beyond drawing: a lamp takes it as the light's height. By default the
    // sun lies 33 window heights below the origin.
    template <class T>
    T* addSun(std::initializer_list<const char*> names, const PointF& position = PointF(0, -33 * kWinHeight),
              int z = 200) {
        T* sun = T::create();
        sun->initWithGroups(groups(names));
        sun->setPosition(position);
        scene_->addChild(sun, z);
        return sun;
    }

    // A missing program state or uniform records a failure and yields an empty value, so the test
    // reports the uniform's name and carries on instead of dereferencing null.
    static const Uniform& uniform(EffectSprite* sprite, const char* name) {
        static const Uniform none;
        const ShaderProgramState* state = sprite->getProgramState();
        const Uniform* u = state != nullptr ? state->getUniform(name) : nullptr;
        EXPECT_NE(u, nullptr) << name << " was never sent";
        return u != nullptr ? *u : none;
    }

    LightEffectNode* node_ = nullptr;
};

struct TintCase {
    const char* name;
    std::function<BaseLightSource*(RefArray*)> makeSun;
    ColorRgb tint;
};

// Each instance has the same signature whatever the preset, which lets the case table hold all the
// suns as one kind of function.
template <class T>
BaseLightSource* makeSun(RefArray* names) {
    T* sun = T::create();
    sun->initWithGroups(names);
    return sun;
}

TEST_F(LightEffects, WithoutANormalMapEachSunTintsItsSpritesWithItsAmbientColourOnTheFirstFrame) {
    const TintCase cases[] = {
        {"Sun", makeSun<Sun>, ColorRgb(127, 127, 127)},  // white x 0.5, truncated
        {"Sun2", makeSun<Sun2>, ColorRgb(178, 178, 178)},
        {"Sun3", makeSun<Sun3>, ColorRgb(0, 255, 194)},
        {"Sun4", makeSun<Sun4>, ColorRgb(156, 152, 101)},
        {"SunOrange", makeSun<SunOrange>, ColorRgb(243, 189, 0)},
        {"SunBlack", makeSun<SunBlack>, ColorRgb(165, 42, 42)},
    };
    for (const TintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Suns of earlier cases must go, or the new node would find them along with this case's
        // sun.
        scene_->removeAllChildren();
        scene_->addChild(c.makeSun(groups({"g1"})), 200);
        EffectSprite* sprite = litSprite(nullptr);
        EXPECT_EQ(sprite->getDisplayedColor(), ColorRgb::WHITE) << "nothing happens before the frame";
        tick(1);
        EXPECT_EQ(sprite->getDisplayedColor(), c.tint);
        EXPECT_TRUE(node_->getIsLightEffectAlreadyApplied());
        EXPECT_EQ(sprite->getLightsHolder(), nullptr) << "a tint needs no lamp";
        EXPECT_EQ(sprite->getProgramState(), nullptr);
    }
}

TEST_F(LightEffects, ANodeWaitsFrameByFrameForLightsAndThenTakesThemOnlyOnce) {
    EffectSprite* sprite = litSprite(nullptr);
    tick(5);
    EXPECT_FALSE(node_->getIsLightEffectAlreadyApplied()) << "no light in the scene yet";
    EXPECT_EQ(sprite->getDisplayedColor(), ColorRgb::WHITE);

    Sun* sun = addSun<Sun>({"g1"});
    tick(1);
    EXPECT_EQ(sprite->getDisplayedColor(), ColorRgb(127, 127, 127));

    sun->removeFromParent();
    // Sun3 would tint the sprite (0, 255, 194), so an unchanged grey shows that the node did not
    // gather lights a second time.
    addSun<Sun3>({"g1"});
    tick(3);
    EXPECT_EQ(sprite->getDisplayedColor(), ColorRgb(127, 127, 127)) << "later lights do not reach the sprite";
}

TEST_F(LightEffects, LightsOfOtherGroupsChangeNothingButStillEndTheWait) {
    addSun<Sun3>({"g2", "G1"});  // names compare exactly
    EffectSprite* tinted = litSprite(nullptr);
    // The next call replaces the member, and this node is still needed for the check of its
    // applied flag.
    LightEffectNode* tintNode = node_;
    EffectSprite* mapped = litSprite("Assets/image/test/row_n.png");
    tick(1);
    EXPECT_EQ(tinted->getDisplayedColor(), ColorRgb::WHITE);
    // The wait ends once the scene holds a light at all, even if no group matches. With an empty
    // scene the flag stays false and the node tries again on the next frame.
    EXPECT_TRUE(tintNode->getIsLightEffectAlreadyApplied());

    // The mapped sprite gets a lamp without lights and white ambient, and draws unprepared.
    ASSERT_NE(mapped->getLightsHolder(), nullptr);
    EXPECT_EQ(mapped->getLightsHolder()->getLightsCount(), 0);
    EXPECT_EQ(mapped->getLightsHolder()->getAmbientLightColor(), ColorRgb::WHITE);
    EXPECT_EQ(node_->getLightEffects()->count(), 0u);
    // The count is taken after the lamp exists, so the next frame's difference covers drawing
    // alone. A sprite prepared for light would add a flush of its own and make the difference two.
    const std::uint64_t flushes = director()->getRenderer()->getFlushCount();
    tick(1);
    EXPECT_EQ(mapped->getProgramState()->getUniform("u_contentSize"), nullptr) << "no prepareForRender";
    EXPECT_EQ(director()->getRenderer()->getFlushCount(), flushes + 1) << "only the frame's own flush";
}

TEST_F(LightEffects, OnlyAnEnabledNodeOnAnEffectSpriteIsEverLit) {
    addSun<Sun>({"g1"});
    EffectSprite* disabled = litSprite(nullptr, nullptr, false);
    LightEffectNode* disabledNode = node_;

    Sprite* plain = Sprite::create("Assets/image/test/row.png");
    LightEffectNode* orphan = LightEffectNode::createWithGroupsSpecularColorShininess(
        nullptr, groups({"g1"}), Color4F(1, 1, 1, 1), 0.5f, true);
    plain->addChild(orphan);
    scene_->addChild(plain);
    tick(10);
    EXPECT_EQ(disabled->getDisplayedColor(), ColorRgb::WHITE);
    EXPECT_FALSE(disabledNode->getIsLightEffectAlreadyApplied());
    EXPECT_EQ(plain->getDisplayedColor(), ColorRgb::WHITE);
    EXPECT_FALSE(orphan->getIsLightEffectAlreadyApplied()) << "it keeps checking";

    // Moved onto an effect sprite, the same node lights it.
    orphan->retain();
    // Leaving the parent gives up the parent's reference, so the extra one keeps the node alive
    // until the effect sprite has taken it.
    orphan->removeFromParent();
    EffectSprite* sprite = EffectSprite::create("Assets/image/test/row.png");
    sprite->addChild(orphan);
    orphan->release();
    scene_->addChild(sprite);
    tick(1);
    EXPECT_EQ(sprite->getDisplayedColor(), ColorRgb(127, 127, 127));
}

TEST_F(LightEffects, ANormalMapNameWithASlashIsAnImageFileAndOneWithoutIsASpriteFrame) {
    addSun<Sun2>({"g1"});
    EffectSprite* fromFile = litSprite("Assets/image/test/row_n.png");
    // This name is looked up among the sprite frames loaded during set-up. What the shader gets is
    // the whole sheet's texture, named after the plist, and not a texture for the one frame.
    EffectSprite* fromFrame = litSprite("monster-Row1_n.png");
    tick(1);
    ASSERT_NE(fromFile->getNormalsTexture(), nullptr);
    EXPECT_EQ(fromFile->getNormalsTexture()->getName(), "Assets/image/test/row_n.png");
    ASSERT_NE(fromFrame->getNormalsTexture(), nullptr);
    EXPECT_EQ(fromFrame->getNormalsTexture()->getName(), "Assets/image/test/rows_n.png") << "the frame's sheet";
    EXPECT_EQ(uniform(fromFrame, "u_normals").texture, "Assets/image/test/rows_n.png");
    EXPECT_EQ(fromFile->getDisplayedColor(), ColorRgb::WHITE) << "a lamp does not tint";
}

TEST_F(LightEffects, ALampSendsEachMatchingLightToTheShader) {
    // Sun2 (lit: engine colour and brightness) above a glow light of intensity 0 (ambient colour, ambient brightness).
    addSun<Sun2>({"g1"}, PointF(300, 400), 200);
    BaseLightSource* glow = BaseLightSource::create();
    glow->setGroups(groups({"g-glow"}));
    glow->setIntensity(0.0f);
    glow->setColor(ColorRgb(255, 0, 0));
    glow->setAmbientColor(ColorRgb(0, 0, 255));
    glow->setAmbientIntensity(0.0f);  // keeps Sun2's ambient
    glow->setAmbientBrightness(0.25f);
    // With intensity 0 this value must not reach the shader: the second brightness below is the
    // ambient 0.25 and not 0.6, just as the second colour is the ambient blue and not red.
    glow->setBrightness(0.6f);
    glow->setCutoffRadius(0.0f);  // at least 1
    glow->setHalfRadius(0.3f);
    glow->setPosition(PointF(50, 75));
    scene_->addChild(glow, 100);
    EffectSprite* sprite = litSprite("Assets/image/test/row_n.png");
    tick(1);

    ASSERT_NE(sprite->getLightsHolder(), nullptr);
    ASSERT_EQ(node_->getLightEffects()->count(), 2u);
    auto* first = node_->getLightEffects()->atAs<LightEffect>(0);
    // The list follows the node's groups, so Sun2, matched by "g1", comes before the glow light.
    // Every uniform array below keeps this order.
    EXPECT_EQ(first->getLightPos(), Vec3(300, 400, 200)) << "the light's z order is its height";
    EXPECT_EQ(sprite->getEffects(), (std::vector<LightEffect*>{first, node_->getLightEffects()->atAs<LightEffect>(1)}));
    EXPECT_EQ(sprite->getProgramState(), sprite->getLightsHolder()->getGLProgramState());

    // The sprite's lower-left corner is at (0, 50): the shader sees the lights in the sprite's space.
    EXPECT_EQ(uniform(sprite, "u_lightPos").values, (std::vector<float>{300, 350, 200, 50, 25, 100}));
    // The first triple is Sun2's own white, the second the glow light's ambient colour, each
    // channel divided by 255.
    EXPECT_EQ(uniform(sprite, "u_lightColor").values, (std::vector<float>{1, 1, 1, 0, 0, 1}));
    EXPECT_EQ(uniform(sprite, "u_brightness").values, (std::vector<float>{2, 0.25f}));
    // The glow light's radius of 0 is raised to 1, while its half radius of 0.3 is already in
    // range and passes unchanged.
    EXPECT_EQ(uniform(sprite, "u_cutoffRadius").values, (std::vector<float>{20 * kWinHeight, 1}));
    EXPECT_EQ(uniform(sprite, "u_halfRadius").values, (std::vector<float>{0.75f, 0.3f}));
    // Sun2's ambient, white x 0.7 = 178, shared by the two lights.
    const float a = 178.0f / 255.0f / 2.0f;
    // Each light carries half of the ambient, about 0.349 per channel, so that the sum over both
    // lights gives 178 / 255 once and not twice.
    EXPECT_EQ(uniform(sprite, "u_ambientColor").values, (std::vector<float>{a, a, a}));
    EXPECT_EQ(uniform(sprite, "u_lightsNumber").intValue, 2);
    EXPECT_EQ(uniform(sprite, "u_contentSize").values, (std::vector<float>{200, 100}));
    EXPECT_EQ(uniform(sprite, "u_normals").texture, "Assets/image/test/row_n.png");
}

TEST_F(LightEffects, OneLightMatchingTwoGroupsBecomesTwoLights) {
    addSun<Sun4>({"g-glow", "g1"});
    EffectSprite* sprite = litSprite("Assets/image/test/row_n.png");
    tick(1);
    // Lights are counted per matching group and not per source, so one sun in both groups fills
    // two places. Its ambient colour is still taken as it is and not doubled.
    EXPECT_EQ(sprite->getLightsHolder()->getLightsCount(), 2);
    EXPECT_EQ(sprite->getLightsHolder()->getAmbientLightColor(), ColorRgb(156, 152, 101));
}

TEST_F(LightEffects, ALitSpriteRefreshesBrightnessEveryDrawAndFlushesRightAfterItself) {
    addSun<Sun2>({"g1"}, PointF(300, 400));
    EffectSprite* sprite = litSprite("Assets/image/test/row_n.png");
    // The plain sprite leaves something for the frame's closing flush, so the lit sprite's own
    // flush can be told apart from it in the count.
    scene_->addChild(Sprite::create("Assets/image/test/row.png"));  // drawn after it
    tick(1);
    // This is the same object the lamp reads, so changing it here tests which values are read on
    // each draw. Brightness arrives with the next frame; the position sent when the lamp was set
    // up stays.
    LightEffect* light = sprite->getEffects().at(0);
    light->setBrightness(0.5f);
    light->setLightPos(Vec3(0, 0, 0));
    Renderer* renderer = director()->getRenderer();
    const std::uint64_t flushes = renderer->getFlushCount();
    tick(1);
    EXPECT_EQ(uniform(sprite, "u_brightness").values, (std::vector<float>{0.5f}));
    EXPECT_EQ(uniform(sprite, "u_lightPos").values, (std::vector<float>{300, 350, 200}))
        << "positions stay as the lamp took them";
    EXPECT_EQ(renderer->getFlushCount(), flushes + 2) << "the lit sprite's own flush, then the frame's for the next sprite";
}

// One frame in a sheet with the uniforms expected for it. The position and size are fractions of
// the sheet; the offset is in points and tells how far the trimmed picture lies from the corner of
// the untrimmed one.
struct FrameCase {
    const char* name;
    RectF rect;
    bool rotated;
    PointF offset;
    SizeF untrimmed;
    Vec2 posInSheet, sizeInSheet, spriteOffset;
};

// Trimming 100 x 50 to 80 x 40 leaves margins of 10 and 5. An offset of (4, 3) makes them 10 + 4 =
// 14 at the left and 5 - 3 = 2 at the top. For a turned frame the pair is the bottom margin, 5 + 3
// = 8, and then the left one, 14. The relative size comes from the untrimmed 100 x 50 in all three
// cases, turned or not.
TEST_F(LightEffects, TheSpriteFrameUniformsPlaceTheFrameInItsSheet) {
    // Sheet 512 x 256.
    const FrameCase cases[] = {
        {"untrimmed", RectF(128, 64, 100, 50), false, PointF(), SizeF(100, 50), Vec2(0.25f, 0.25f),
         Vec2(100 / 512.0f, 50 / 256.0f), Vec2(0, 0)},
        {"trimmed", RectF(0, 0, 80, 40), false, PointF(4, 3), SizeF(100, 50), Vec2(0, 0),
         Vec2(100 / 512.0f, 50 / 256.0f), Vec2(4 + 10, 5 - 3)},
        {"trimmed and turned", RectF(256, 128, 80, 40), true, PointF(4, 3), SizeF(100, 50), Vec2(0.5f, 0.5f),
         Vec2(100 / 512.0f, 50 / 256.0f), Vec2(5 + 3, 4 + 10)},
    };
    addSun<Sun2>({"g1"});
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case calls its frame "frame.png", so the cache is emptied to make the name resolve
        // to the present sheet. That is also why the normal-map sheet is loaded again below.
        SpriteFrameCache::getInstance()->reset();
        ImageSizeRegistry::getInstance()->registerImage("Assets/image/test/sheet.png", SizeF(512, 256));
        ImageSizeRegistry::getInstance()->registerSheet(
            std::string("Assets/image/test/") + c.name + ".plist",
            {{"frame.png", c.rect, c.rotated, c.offset, c.untrimmed}}, "Assets/image/test/sheet.png");
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string("Assets/image/test/") + c.name + ".plist");
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Assets/image/test/rows_n.plist");
        EffectSprite* sprite = EffectSprite::createWithSpriteFrameName("frame.png");
        ASSERT_NE(sprite, nullptr);
        sprite->addChild(LightEffectNode::createWithGroupsSpecularColorShininess(
            BoxedString::create("monster-Row1_n.png"), groups({"g1"}), Color4F(1, 1, 1, 1), 0.5f, true));
        scene_->addChild(sprite);
        tick(2);
        EXPECT_EQ(uniform(sprite, "u_spritePosInSheet").values, (std::vector<float>{c.posInSheet.x, c.posInSheet.y}));
        EXPECT_EQ(uniform(sprite, "u_spriteSizeRelToSheet").values,
                  (std::vector<float>{c.sizeInSheet.x, c.sizeInSheet.y}));
        EXPECT_EQ(uniform(sprite, "u_spriteOffset").values, (std::vector<float>{c.spriteOffset.x, c.spriteOffset.y}));
        EXPECT_EQ(uniform(sprite, "u_spriteRotated").intValue, c.rotated ? 1 : 0);
        // The content size is the untrimmed one, so trimming or turning a frame does not alter it.
        EXPECT_EQ(uniform(sprite, "u_contentSize").values, (std::vector<float>{100, 50}));
        // The sun was added once before the loop and serves every case; only the sprite is
        // replaced.
        sprite->removeFromParent();
    }
}

TEST_F(LightEffects, ASpriteKeepsItsLightsWhenItsLightNodeLeavesWithIt) {
    Layer* first = Layer::create();
    Layer* second = Layer::create();
    scene_->addChild(first);
    scene_->addChild(second);
    addSun<Sun2>({"g1"}, PointF(300, 400));
    EffectSprite* sprite = litSprite("Assets/image/test/row_n.png", first);
    tick(1);
    LightEffect* light = sprite->getEffects().at(0);
    EXPECT_EQ(light->getReferenceCount(), 3u) << "the node's list, the sprite and its lamp";

    // Re-parented: the node exits and drops its list; the sprite still draws with the light.
    sprite->retain();
    // The sprite leaves one layer for another while the test holds a reference, so it survives the
    // gap between the two parents. Its light node leaves the scene with it and gives up its list.
    sprite->removeFromParent();
    second->addChild(sprite);
    sprite->release();
    EXPECT_EQ(node_->getLightEffects(), nullptr);
    drain();
    // Of the three owners only the node's list has let go; the sprite and its lamp keep the light
    // alive for the draw that follows.
    EXPECT_EQ(light->getReferenceCount(), 2u);
    tick(1);
    // The value is Sun2's brightness, so a draw after the move still reads a living light.
    EXPECT_EQ(uniform(sprite, "u_brightness").values, (std::vector<float>{2}));
}

TEST_F(LightEffects, ASpriteTakesAtMostAHundredLights) {
    // The suns stand at x = 0 to 100, so each can be told by its position. The sun at x = 100 is
    // the one left out, and the last one taken is at 99.
    for (int i = 0; i < 101; ++i) addSun<Sun2>({"g1"}, PointF(static_cast<float>(i), 0));
    EffectSprite* sprite = litSprite("Assets/image/test/row_n.png");
    tick(2);
    EXPECT_EQ(sprite->getEffects().size(), 100u);
    EXPECT_EQ(sprite->getEffects().back()->getLightPos().x, 99.0f) << "the first hundred in the scene's order";
    EXPECT_EQ(uniform(sprite, "u_lightsNumber").intValue, 100);
    // The count is in vectors and not in floats: one hundred positions of three components each.
    EXPECT_EQ(uniform(sprite, "u_lightPos").count(), 100u);
    // Two frames have run, yet the message appears once, because the lights are gathered once and
    // not on each draw.
    EXPECT_EQ(logLinesContaining("at most 100 lights"), 1u);
}

TEST_F(LightEffects, ALampRebuildsItsProgramFromItsKeptSourcesWhenTheGLContextIsRebuilt) {
    addSun<Sun2>({"g1"});
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    const std::size_t listenersBefore = dispatcher->listenerCount();
    EffectSprite* sprite = litSprite("Assets/image/test/row_n.png");
    tick(1);
    EXPECT_EQ(dispatcher->listenerCount(), listenersBefore + 1);
    // The pointer is kept across the rebuild to show that the same program object becomes valid
    // again, with its link count going from 1 to 2, rather than being replaced by another.
    ShaderProgram* program = sprite->getProgramState()->getProgram();
    EXPECT_NE(sprite->getLightsHolder()->getFragmentSource().find("u_lightsNumber"), std::string::npos);

    director()->getRenderer()->recreateContext();
    EXPECT_TRUE(program->isValid());
    EXPECT_EQ(program->getLinkCount(), 2);
    EXPECT_TRUE(program->hasUniform("u_spriteOffset"));
    tick(1);
    EXPECT_EQ(uniform(sprite, "u_brightness").values, (std::vector<float>{2})) << "the values stay";

    sprite->removeFromParent();
    // The lamp's listener goes only when the lamp is destroyed, so the sprite's last references
    // must be released before the listeners are counted.
    drain();
    EXPECT_EQ(dispatcher->listenerCount(), listenersBefore) << "a destroyed lamp stops listening";
}

TEST_F(LightEffects, WithoutTheShaderOrTheNormalMapTheSpriteDrawsAsAnOrdinarySprite) {
    addSun<Sun2>({"g1"});
    EffectSprite* noNormals = litSprite("Assets/image/test/missing_n.png");
    EffectSprite* noFrame = litSprite("missing-Row1_n.png");
    tick(1);
    EXPECT_EQ(noNormals->getLightsHolder(), nullptr);
    EXPECT_EQ(noFrame->getLightsHolder(), nullptr);
    EXPECT_EQ(logLinesContaining("normal map not found: Assets/image/test/missing_n.png"), 1u);
    EXPECT_EQ(logLinesContaining("normal-map frame not found: missing-Row1_n.png"), 1u);

    // This step must come after the two missing-map cases. From here on the shader cannot be
    // loaded, and their failures could no longer be put down to the normal maps.
    FileAccess::getInstance()->reset();  // the shipped shader is out of reach
    EffectSprite* noShader = litSprite("Assets/image/test/row_n.png");
    tick(1);
    EXPECT_EQ(noShader->getLightsHolder(), nullptr);
    EXPECT_EQ(noShader->getProgramState(), nullptr);
    // The sprite has gathered its light although no lamp could be made, so a filled light list
    // does not imply a lamp or a program state.
    EXPECT_EQ(noShader->getEffects().size(), 1u);
    EXPECT_EQ(logLinesContaining("shader file not found: Assets/image/tessavon/Shaders3D/pointlight.frag"), 1u);
    tick(1);  // and it draws without preparing
}

TEST_F(LightEffects, TheLampsSettersSendTheLightsValuesAgain) {
    addSun<Sun2>({"g1"});
    addSun<Sun4>({"g-glow"});
    EffectSprite* sprite = litSprite("Assets/image/test/row_n.png");
    tick(1);
    LightsHolder* holder = sprite->getLightsHolder();
    std::vector<LightEffect*> lights = sprite->getEffects();
    ASSERT_EQ(lights.size(), 2u);
    // Changes to a light do not reach the uniforms by themselves. No frame runs between these
    // lines and the checks, so each new value read further down was sent by a lamp setter and not
    // by a draw.
    lights[0]->setLightCutoffRadius(40.0f);
    lights[1]->setLightHalfRadius(0.2f);
    lights[1]->setBrightness(7.0f);
    EXPECT_EQ(uniform(sprite, "u_cutoffRadius").values, (std::vector<float>{20 * kWinHeight, 20 * kWinHeight}))
        << "until asked";
    holder->setLightCutoffRadius();
    holder->setLightHalfRadius();
    holder->setBrightness();
    // Only the first cut-off was changed; the second is sent again with its old value, 20 window
    // heights.
    EXPECT_EQ(uniform(sprite, "u_cutoffRadius").values, (std::vector<float>{40, 20 * kWinHeight}));
    EXPECT_EQ(uniform(sprite, "u_halfRadius").values, (std::vector<float>{0.75f, 0.2f}));
    EXPECT_EQ(uniform(sprite, "u_brightness").values, (std::vector<float>{2, 7}));
    // One colour replaces that of both lights, so the same triple appears twice, with 51 / 255 =
    // 0.2 as its blue.
    holder->setLightColor(ColorRgb(255, 0, 51));
    EXPECT_EQ(uniform(sprite, "u_lightColor").values, (std::vector<float>{1, 0, 0.2f, 1, 0, 0.2f}));
    // The ambient is split over the two lights here too: 102 / 255 = 0.4 becomes 0.2, and 255
    // becomes 0.5.
    holder->setAmbientLightColor(ColorRgb(102, 0, 255));
    EXPECT_EQ(uniform(sprite, "u_ambientColor").values, (std::vector<float>{0.2f, 0, 0.5f}));
}

TEST_F(LightEffects, OnlyTheFirstLampCounts) {
    EffectSprite* sprite = EffectSprite::create("Assets/image/test/row.png");
    // The lamp is made directly, with no light node and no frame, so it exists as soon as the call
    // returns.
    sprite->initLamp("Assets/image/test/row_n.png", ColorRgb(10, 20, 30));
    LightsHolder* holder = sprite->getLightsHolder();
    ASSERT_NE(holder, nullptr);
    // With a lamp already present this call changes nothing: the holder, the ambient colour and
    // the normal map all stay those of the first call.
    sprite->initLampWithSpriteFrameName("monster-Row1_n.png", ColorRgb::WHITE);
    EXPECT_EQ(sprite->getLightsHolder(), holder);
    EXPECT_EQ(holder->getAmbientLightColor(), ColorRgb(10, 20, 30));
    EXPECT_EQ(sprite->getNormalsTexture()->getName(), "Assets/image/test/row_n.png");
}

// The same number goes to both setters, which limit it differently. The cut-off has a floor of 1
// and takes even 700 as it is, while the half radius is held between 0.01 and 0.99. So 1.5 stays
// 1.5 as a cut-off but becomes 0.99 as a half radius, and -3 becomes 1 and 0.01.
TEST_F(LightEffects, ALightKeepsItsRadiiInRange) {
    struct Case {
        float given, cutoff, half;
    };
    const Case cases[] = {{0.0f, 1.0f, 0.01f}, {0.5f, 1.0f, 0.5f}, {1.5f, 1.5f, 0.99f}, {700.0f, 700.0f, 0.99f},
                          {-3.0f, 1.0f, 0.01f}};
    for (const Case& c : cases) {
        LightEffect* light = LightEffect::create();
        light->setLightCutoffRadius(c.given);
        light->setLightHalfRadius(c.given);
        EXPECT_EQ(light->getLightCutoffRadius(), c.cutoff) << c.given;
        EXPECT_EQ(light->getLightHalfRadius(), c.half) << c.given;
    }
    LightEffect* fresh = LightEffect::create();
    EXPECT_EQ(fresh->getLightColor(), ColorRgb::WHITE);
    EXPECT_EQ(fresh->getLightCutoffRadius(), 500.0f);
    EXPECT_EQ(fresh->getLightHalfRadius(), 0.5f);
}

}  // namespace
