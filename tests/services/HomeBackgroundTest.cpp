// The homes' backgrounds from the cross-promotion strategy: the story
// edition's fading picture, the peeling animations of the other editions,
// and the answer the launch installs for the homes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "app/AppFixture.h"
#include "app/Session.h"
#include "characters/CharacterLayer.h"
#include "engine/BoxedString.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimator.h"
#include "engine/Sprite.h"
#include "screens/ScreenNeighbours.h"
#include "services/OutreachAnswers.h"
#include "services/crosspromotion/BundledAppsCrossPromotionStrategy.h"
#include "services/crosspromotion/CrossPromotionStrategyFactory.h"

namespace {

class HomeBackground : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        FileAccess::getInstance()->addSearchPath(std::string(Q2_ASSETS_DIR) + "/");
    }
    void TearDown() override {
        ScreenNeighbours::reset();
        Session::getSharedInstance()->setLanguage(nullptr);
        AppFixture::TearDown();
    }
    void edition(const std::string& packageId) {
        Device device;
        device.packageId = packageId;
        useDevice(device);
    }
    // The background as a home adds it: at once, on a running scene.
    SceneNode* background() {
        Scene* scene = runScene();
        CrossPromotionStrategy* strategy = CrossPromotionStrategyFactory::getInstance()->getCrossPromotionStrategy();
        EXPECT_NE(strategy, nullptr);
        SceneNode* node = strategy ? strategy->getHomeBackground() : nullptr;
        if (node != nullptr) scene->addChild(node, 0);
        return node;
    }
};

TEST_F(HomeBackground, TheStoryPictureSpansTheWindowFromTheCornerAndFadesToHalfAndBackForEver) {
    auto* picture = dynamic_cast<Sprite*>(background());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getFileName(), BundledAppsCrossPromotionStrategy::kStoryBackground);
    EXPECT_FLOAT_EQ(picture->getContentSize().width, 1024.0f) << "the shipped stand-in";
    EXPECT_FLOAT_EQ(picture->getScaleX(), SceneDirector::getInstance()->getWinSize().width / 1024.0f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), picture->getScaleX());
    EXPECT_EQ(picture->getAnchorPoint(), PointF(0.0f, 0.0f));
    EXPECT_EQ(picture->getPosition(), PointF(0.0f, 0.0f));

    const struct {
        float at;  // seconds since the start
        int opacity;
    } cycle[] = {{1.5f, 191}, {3.0f, 127}, {4.5f, 191}, {6.0f, 255}, {7.5f, 191}, {60.0f, 255}, {63.0f, 127}};
    float now = 0.0f;
    for (const auto& point : cycle) {
        advance(point.at - now);
        now = point.at;
        EXPECT_LE(std::abs(static_cast<int>(picture->getOpacity()) - point.opacity), 4) << "at " << point.at << " s";
    }
}

TEST_F(HomeBackground, TheLanguagesVariantOfTheStoryPictureIsTakenWhenItExists) {
    const std::filesystem::path variant =
        std::filesystem::path(root_) / "assets/Assets/image/tessavon/new_design/de/background.png";
    std::filesystem::create_directories(variant.parent_path());
    std::filesystem::copy_file(std::string(Q2_ASSETS_DIR) + "/" + BundledAppsCrossPromotionStrategy::kStoryBackground,
                               variant);
    FileAccess::getInstance()->purgeCachedEntries();
    Session::getSharedInstance()->setLanguage(BoxedString::create("de"));
    CrossPromotionStrategy* strategy = CrossPromotionStrategyFactory::getInstance()->getCrossPromotionStrategy();
    RefPtr<SceneNode> node(strategy->getHomeBackground());
    auto* picture = dynamic_cast<Sprite*>(node.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getFileName(), "Assets/image/tessavon/new_design/de/background.png");
}

TEST_F(HomeBackground, WithoutTheStoryPictureThereIsNoBackground) {
    FileAccess::getInstance()->setSearchPaths({root_ + "/assets/"});
    EXPECT_EQ(CrossPromotionStrategyFactory::getInstance()->getCrossPromotionStrategy()->getHomeBackground(), nullptr);
}

struct PeelingCase {
    const char* name;
    const char* packageId;
    const char* skeleton;
};
void PrintTo(const PeelingCase& c, std::ostream* os) { *os << c.name; }

class PeelingHomeBackground : public HomeBackground, public ::testing::WithParamInterface<PeelingCase> {};

TEST_P(PeelingHomeBackground, IsTheStillSkeletonsRootNodeNotAPicture) {
    const PeelingCase& c = GetParam();
    edition(c.packageId);
    SceneNode* root = background();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(dynamic_cast<Sprite*>(root), nullptr);
    EXPECT_NE(dynamic_cast<CharacterLayer*>(root), nullptr);
    SkeletonAnimator* skeleton = nullptr;
    for (SceneNode* child : root->getChildren()) {
        if (auto* found = dynamic_cast<SkeletonAnimator*>(child)) skeleton = found;
    }
    ASSERT_NE(skeleton, nullptr);
    EXPECT_NE(skeleton->getJsonFile().find(std::string(c.skeleton) + ".json"), std::string::npos) << skeleton->getJsonFile();
    advance(2.0f);
    for (int track = 0; track < skeleton->getTrackCount(); ++track) {
        EXPECT_EQ(skeleton->getCurrent(track), nullptr) << "made with the start flag off";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Editions, PeelingHomeBackground,
    ::testing::Values(PeelingCase{"Multiplayer", "com.tessavon.quazzle_2_mp", "MPHomeScreenPeelingAnimation"},
                      PeelingCase{"AnotherApp", "com.tessavon.quazzle", "HomeScreenPeelingAnimation"},
                      PeelingCase{"StoryEditionInOtherLetterCase", "com.tessavon.Quazzle2", "HomeScreenPeelingAnimation"}),
    [](const ::testing::TestParamInfo<PeelingCase>& info) { return std::string(info.param.name); });

TEST_F(HomeBackground, EveryCallMakesANewStrategy) {
    CrossPromotionStrategyFactory* factory = CrossPromotionStrategyFactory::getInstance();
    EXPECT_EQ(factory, CrossPromotionStrategyFactory::getInstance());
    RefPtr<CrossPromotionStrategy> first(factory->getCrossPromotionStrategy());
    RefPtr<CrossPromotionStrategy> second(factory->getCrossPromotionStrategy());
    ASSERT_NE(first.get(), nullptr);
    EXPECT_NE(first.get(), second.get());
}

TEST_F(HomeBackground, TheLaunchsAnswerGivesTheHomesTheirBackground) {
    EXPECT_EQ(ScreenNeighbours::buildHomeBackground(), nullptr);
    EXPECT_TRUE(logged("No cross-promotion background is installed"));
    OutreachAnswers::install();
    RefPtr<SceneNode> node(ScreenNeighbours::buildHomeBackground());
    auto* picture = dynamic_cast<Sprite*>(node.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getFileName(), BundledAppsCrossPromotionStrategy::kStoryBackground);
}

}  // namespace
