// The light sources of the game: the six sun presets, lights set up from a
// layer file's light records, and lights that leave the scene.
#include <gtest/gtest.h>

#include <functional>

#include "EffectsFixture.h"
#include "board/records/LightSourceDetail.h"
#include "characters/effects/EffectSprite.h"
#include "characters/effects/LightEffectNode.h"
#include "characters/lights/BaseLightSource.h"
#include "characters/lights/Sun.h"
#include "characters/lights/Sun2.h"
#include "characters/lights/Sun3.h"
#include "characters/lights/Sun4.h"
#include "characters/lights/SunBlack.h"
#include "characters/lights/SunOrange.h"
#include "engine/GLView.h"
#include "engine/SceneDirector.h"
#include "json/Json.h"

namespace {

using LightSources = EffectsFixture;

// These tests check the values a light source holds after it is set up, and what is left of them
// once it has been out of the scene. A preset takes its values when its groups are set, either
// directly or through a layer file's light record, and its cut-off is worked out from the window
// at that moment. Leaving the scene clears the groups, after which a sprite's light node no longer
// matches the light.
struct PresetCase {
    const char* name;
    std::function<Sun*()> create;
    float intensity;
    ColorRgb color;
    float specularIntensity;
    ColorRgb specularColor;
    float ambientIntensity;
    ColorRgb ambientColor;
    float cutoffRadius;  // for the 1024 x 768 window
    float brightness;
    float ambientBrightness;
};

const ColorRgb kWhite = ColorRgb::WHITE;
// Twenty times the 768 of the test window's height, or 15360. It holds only as long as the design
// size is not changed.
const float kTwentyHeights = 20 * 768.0f;

TEST_F(LightSources, EachSunPresetSetsItsValuesAndKeepsItsGroups) {
    const PresetCase cases[] = {
        {"Sun", [] { return Sun::create(); }, 0, kWhite, 0, kWhite, 0.5f, kWhite, kTwentyHeights, 0, 1},
        {"Sun2", [] { return Sun2::create(); }, 1, kWhite, 0, kWhite, 0.7f, kWhite, kTwentyHeights, 2, 1.4f},
        {"Sun3", [] { return Sun3::create(); }, 0, ColorRgb(0, 255, 194), 0, kWhite, 1, ColorRgb(0, 255, 194),
         kTwentyHeights, 0, 2},
        {"Sun4", [] { return Sun4::create(); }, 1, ColorRgb(156, 152, 101), 0, kWhite, 1, ColorRgb(156, 152, 101),
         kTwentyHeights, 2, 2},
        {"SunOrange", [] { return SunOrange::create(); }, 1, ColorRgb(243, 189, 0), 0, kWhite, 1,
         ColorRgb(243, 189, 0), kTwentyHeights, 2, 2},
        {"SunBlack", [] { return SunBlack::create(); }, 1, ColorRgb(165, 42, 42), 1, ColorRgb(165, 42, 42), 1,
         ColorRgb(165, 42, 42), 1024.0f / 8, 2, 2},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sun* sun = c.create();
        ASSERT_NE(sun, nullptr);
        // The sun is hidden first so that the visibility check below shows that setting the groups
        // makes it visible.
        sun->setVisible(false);
        RefArray* names = groups({"g1"});
        ASSERT_TRUE(sun->initWithGroups(names));
        // The pointers are compared, so the sun must keep the very array it was given and not a
        // copy of it.
        EXPECT_EQ(sun->getGroups(), names);
        EXPECT_TRUE(sun->isVisible());
        EXPECT_EQ(sun->getIntensity(), c.intensity);
        EXPECT_EQ(sun->getColor(), c.color);
        EXPECT_EQ(sun->getSpecularIntensity(), c.specularIntensity);
        EXPECT_EQ(sun->getSpecularColor(), c.specularColor);
        EXPECT_EQ(sun->getAmbientIntensity(), c.ambientIntensity);
        EXPECT_EQ(sun->getAmbientColor(), c.ambientColor);
        // Depth and half radius are the same for all six presets, which is why the case table has
        // no columns for them.
        EXPECT_EQ(sun->getDepth(), 1000.0f);
        EXPECT_EQ(sun->getHalfRadius(), 0.75f);
        EXPECT_EQ(sun->getCutoffRadius(), c.cutoffRadius);
        EXPECT_EQ(sun->getBrightness(), c.brightness);
        EXPECT_EQ(sun->getAmbientBrightness(), c.ambientBrightness);
    }
}

TEST_F(LightSources, TheCutOffFollowsTheWindowWhenTheGroupsAreSet) {
    // The window is resized before the groups are set, because the cut-off is computed in that
    // call. The sun then gets 20 x 900 = 18000, and the black sun, which goes by the width, 1600 /
    // 8 = 200.
    director()->getOpenGLView()->setDesignResolutionSize(1600, 900, ResolutionPolicy::NoBorder);
    Sun* sun = Sun::create();
    sun->initWithGroups(groups({"g1"}));
    SunBlack* black = SunBlack::create();
    black->initWithGroups(groups({"g1"}));
    EXPECT_EQ(sun->getCutoffRadius(), 20 * 900.0f);
    EXPECT_EQ(black->getCutoffRadius(), 200.0f);
}

TEST_F(LightSources, ALayerFileLightRecordGivesTheLightItsGroups) {
    LightSourceDetail* detail = makeAutoreleased<LightSourceDetail>();
    detail->initWithStringError(
        json::parse(R"({"type": "Sun3", "position": [2, 1], "groups": ["g1", "g-glow"], "zIndex": 200})"));
    Sun3* sun = Sun3::create();
    // For a preset the record's groups go through the same set-up as groups given directly, so the
    // ambient colour is filled in along with them.
    ASSERT_TRUE(sun->initWithLightSourceDetail(detail));
    ASSERT_NE(sun->getGroups(), nullptr);
    ASSERT_EQ(sun->getGroups()->count(), 2u);
    EXPECT_EQ(sun->getGroups()->atAs<BoxedString>(1)->text(), "g-glow");
    EXPECT_EQ(sun->getAmbientColor(), ColorRgb(0, 255, 194)) << "through the preset";

    BaseLightSource* plain = BaseLightSource::create();
    // A plain light shares the record's own array and leaves its other values alone, so its
    // ambient intensity is still 0.
    ASSERT_TRUE(plain->initWithLightSourceDetail(detail));
    EXPECT_EQ(plain->getGroups(), detail->getGroups());
    EXPECT_EQ(plain->getAmbientIntensity(), 0.0f) << "a plain light takes only the groups";

    // A null record is refused with false and one logged line, for a preset as for a plain light,
    // which makes the two lines counted below.
    EXPECT_FALSE(Sun::create()->initWithLightSourceDetail(nullptr));
    EXPECT_FALSE(BaseLightSource::create()->initWithLightSourceDetail(nullptr));
    EXPECT_EQ(logLinesContaining("no light record"), 2u);
}

TEST_F(LightSources, ALightThatLeftTheSceneLightsNothingWhenItComesBack) {
    Sun3* sun = Sun3::create();
    sun->initWithGroups(groups({"g1"}));
    // The extra reference keeps the sun alive while it has no parent. It is given back once the
    // scene holds the sun again.
    sun->retain();
    scene_->addChild(sun, 200);
    sun->removeFromParent();
    EXPECT_EQ(sun->getGroups(), nullptr);
    scene_->addChild(sun, 200);
    sun->release();

    effect::EffectSprite* sprite = effect::EffectSprite::create("Assets/image/tessavon/particles/snow.png");
    sprite->addChild(effect::LightEffectNode::createWithGroupsSpecularColorShininess(
        nullptr, groups({"g1"}), Color4F(1, 1, 1, 1), 0.5f, true));
    scene_->addChild(sprite);
    tick(2);
    // A match would have tinted the sprite (0, 255, 194). It stays white because the sun came back
    // without groups, although it is in the scene and the node asks for "g1".
    EXPECT_EQ(sprite->getDisplayedColor(), ColorRgb::WHITE);
}

}  // namespace
