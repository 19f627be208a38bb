// A scene lists the point lights that stand in it.
#include <gtest/gtest.h>

#include "NodeTestScene.h"
#include "engine/Layer.h"
#include "engine/NodeTreeDump.h"
#include "engine/PointLight.h"

namespace {

using PointLights = NodeTestScene;

TEST_F(PointLights, ASceneListsTheLightsStandingInItInTheOrderTheyEntered) {
    Layer* layer = Layer::create();
    PointLight* sun = PointLight::create(ColorRgb(243, 189, 0), 0.5f);
    PointLight* lamp = PointLight::create();
    layer->addChild(sun, 1000);  // z: the light's height
    scene_->addChild(lamp);
    EXPECT_EQ(scene_->getLights(), (std::vector<PointLight*>{lamp})) << "the layer is not in the scene yet";
    // Adding the layer brings its child light into the scene. `sun` was created first but enters
    // after `lamp`, so it is listed second.
    scene_->addChild(layer);
    EXPECT_EQ(scene_->getLights(), (std::vector<PointLight*>{lamp, sun}));
    EXPECT_EQ(sun->getColor(), ColorRgb(243, 189, 0));
    EXPECT_FLOAT_EQ(sun->getIntensity(), 0.5f);
    EXPECT_EQ(sun->getLocalZOrder(), 1000);

    lamp->removeFromParent();  // destroyed: no dangling entry
    EXPECT_EQ(scene_->getLights(), (std::vector<PointLight*>{sun}));
    // The extra reference keeps the layer, and `sun` inside it, alive between leaving the scene
    // and being added again. It is released only after the scene holds the layer once more.
    layer->retain();
    layer->removeFromParent(false);
    EXPECT_TRUE(scene_->getLights().empty());
    scene_->addChild(layer);
    layer->release();
    EXPECT_EQ(scene_->getLights(), (std::vector<PointLight*>{sun}));
}

TEST_F(PointLights, APushedSceneHasItsOwnLightsAndTheCoveredSceneForgetsItsWhileCovered) {
    PointLight* below = PointLight::create();
    scene_->addChild(below);
    Scene* top = Scene::create();
    PointLight* above = PointLight::create(ColorRgb::RED, 1.0f);
    top->addChild(above);
    director()->pushScene(top);
    // A push takes effect with the next frame. Only then does the covered scene exit, taking its
    // light off the list, and the new scene enter.
    tick(1);
    EXPECT_EQ(top->getLights(), (std::vector<PointLight*>{above}));
    EXPECT_TRUE(scene_->getLights().empty()) << "the covered scene is not running";
    director()->popScene();
    // The light was a child of the covered scene all along, so it is listed again when that scene
    // re-enters.
    tick(1);
    EXPECT_EQ(scene_->getLights(), (std::vector<PointLight*>{below}));
}

TEST_F(PointLights, TheTreeDumpShowsColourAndIntensity) {
    PointLight* sun = PointLight::create(ColorRgb(0, 255, 194), 1.0f);
    sun->setTag(592920);
    sun->setPosition(PointF(10, 20));
    scene_->addChild(sun);
    // The light's colour and intensity follow the fields common to all nodes, and a whole
    // intensity prints without decimals.
    EXPECT_EQ(NodeTreeDump::describeNode(sun),
              "PointLight name=\"\" tag=592920 pos=(10,20) size=(0,0) visible light=(0,255,194) intensity=1");
}

}  // namespace
