// The per-device builders of the offer scenes: which strategy a device gets,
// its scale, and where its nodes stand.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/FileAccess.h"
#include "engine/Sprite.h"
#include "ui/strategies/AndroidLargeTabUIStrategy.h"
#include "ui/strategies/AndroidUIStrategy.h"
#include "ui/strategies/IPadUIStrategy.h"
#include "ui/strategies/IPhonexUIStrategy.h"
#include "ui/strategies/UIStrategyFactory.h"
#include "UiFixture.h"

namespace {

// Checks how a device is sorted into a class and what the strategies then build for it. In the
// first half a list of resolution folders goes into FileAccess, the factory reads it in
// setDeviceType, and getUIStrategy hands out a strategy for the stored type. In the second half
// strategies are created directly and their nodes compared with places worked out from the 1366 x
// 768 window. A strategy carries a scale that building the background can change, so the order of
// builder calls matters.
struct ResolutionCase {
    const char* name;
    std::vector<std::string> order;
    int deviceType;
};
// Lets a failing case print its name instead of its raw bytes.
inline void PrintTo(const ResolutionCase& c, std::ostream* os) { *os << c.name; }

class DeviceClasses : public UiFixture, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(DeviceClasses, TheFirstEntryNamingAClassDecides) {
    FileAccess::getInstance()->setSearchResolutionsOrder(GetParam().order);
    UIStrategyFactory* factory = UIStrategyFactory::getInstance();
    // The type is worked out here from the order set above, so the order has to be in place first.
    factory->setDeviceType();
    EXPECT_EQ(factory->getDeviceType(), GetParam().deviceType);
    UIStrategy* strategy = factory->getUIStrategy();
    if (GetParam().deviceType == UIStrategyFactory::kLargeAndroidTablet) {
        EXPECT_NE(dynamic_cast<AndroidLargeTabUIStrategy*>(strategy), nullptr);
    } else {
        // The other types in the table share this check. A dynamic_cast also accepts a derived
        // class, so it shows the family and not the exact class.
        EXPECT_NE(dynamic_cast<AndroidUIStrategy*>(strategy), nullptr);
    }
    EXPECT_TRUE(logged("deviceType " + std::to_string(GetParam().deviceType)));
}

// Later entries must not override the first match: the large tablet's list also holds "ipad/" yet
// gives 4, and the tablet's list also holds "iphonehd/" yet gives 1. Both "iphone5hd/" and
// "iphonehd/" lead to 2.
INSTANTIATE_TEST_SUITE_P(
    Orders, DeviceClasses,
    ::testing::Values(
        ResolutionCase{"LargeTablet", {"androidlargetab/", "ipad/", "iphone5hd/", "iphonehd/", "iphone/", "hd/"}, 4},
        ResolutionCase{"Tablet", {"ipad/", "iphone5hd/", "iphonehd/", "iphone/", "hd/"}, 1},
        ResolutionCase{"WidePhone", {"iphone5hd/", "iphonehd/", "iphone/", "hd/"}, 2},
        ResolutionCase{"Phone", {"iphonehd/", "iphone/", "hd/"}, 2},
        ResolutionCase{"TallPhone", {"iphonex/"}, 3},
        ResolutionCase{"SmallPhone", {"iphone/", "hd/"}, 0}),
    [](const ::testing::TestParamInfo<ResolutionCase>& info) { return std::string(info.param.name); });

class OfferBuilders : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Twice the window in both directions, so fitting the background gives a scale of exactly
        // 0.5. The pictures are known by size alone, with no files behind them.
        image("Assets/image/tessavon/common/background.png", SizeF(2732.0f, 1536.0f));
        image("Assets/image/tessavon/common/closeButton.png", SizeF(100.0f, 100.0f));
        image("Assets/image/tessavon/talkToDeveloper/offerLinkButton.png", SizeF(400.0f, 100.0f));
        image("Assets/image/tessavon/talkToDeveloper/offerIcon.png", SizeF(120.0f, 120.0f));
        image("Assets/image/promo/cta.png", SizeF(300.0f, 90.0f));
    }
};

TEST_F(OfferBuilders, TheScaleComesFromTheFrameAndThenFromTheBackground) {
    RefPtr<AndroidUIStrategy> strategy(AndroidUIStrategy::create());
    // Before a background exists the scale is the window width over a reference width of 1334,
    // about 1.024.
    EXPECT_FLOAT_EQ(strategy->getScale(), 1366.0f / 1334.0f);
    EXPECT_TRUE(logged("AndroidUIStrategy"));
    // This call replaces the strategy's scale with the background's 0.5. The close button below is
    // built afterwards and so uses the new value.
    SceneNode* background = strategy->createTalkToDeveloperOfferSceneBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(strategy->getScale(), 0.5f);
    EXPECT_EQ(background->getPosition(), PointF(683.0f, 384.0f));
    SceneNode* close = strategy->createTalkToDeveloperOfferSceneCloseButton();
    EXPECT_FLOAT_EQ(close->getScale(), 0.5f);
    EXPECT_EQ(close->getAnchorPoint(), PointF(1.0f, 1.0f));
    // The 100-point picture is 50 at this scale, and the button's top right corner stands that far
    // in from the window's corner.
    EXPECT_EQ(close->getPosition(), PointF(1366.0f - 50.0f, 768.0f - 50.0f));
    SceneNode* link = strategy->createTalkToDeveloperOfferSceneOfferLinkButton();
    // Half the width, and a tenth of the height: 768 x 0.1 = 76.8.
    EXPECT_EQ(link->getPosition(), PointF(683.0f, 76.8f));
    SceneNode* closeBlack = strategy->createTalkToDeveloperOfferScene2CloseButton();
    EXPECT_EQ(closeBlack->getColor(), ColorRgb::BLACK);
}

TEST_F(OfferBuilders, EachDeviceClassPlacesItsOwnCallToActionAndLinks) {
    // The three classes get different anchors and positions, so a strategy that read another
    // class's fields would show at once.
    UINodeConfig cta;
    cta.picturePath = "Assets/image/promo/cta.png";
    cta.tabletAnchor = PointF(0.0f, 0.0f);
    cta.tabletPosition = PointF(10.0f, 10.0f);
    cta.phoneAnchor = PointF(0.5f, 0.5f);
    cta.phonePosition = PointF(20.0f, 20.0f);
    cta.tallPhoneAnchor = PointF(1.0f, 1.0f);
    cta.tallPhonePosition = PointF(30.0f, 30.0f);

    RefPtr<AndroidUIStrategy> phone(AndroidUIStrategy::create());
    RefPtr<IPadUIStrategy> tablet(IPadUIStrategy::create());
    RefPtr<IPhonexUIStrategy> tall(IPhonexUIStrategy::create());
    EXPECT_EQ(phone->createSingleAppCrossPromotionSceneCtaButton(cta)->getPosition(), PointF(20.0f, 20.0f));
    EXPECT_EQ(tablet->createSingleAppCrossPromotionSceneCtaButton(cta)->getAnchorPoint(), PointF(0.0f, 0.0f));
    EXPECT_EQ(tall->createSingleAppCrossPromotionSceneCtaButton(cta)->getPosition(), PointF(30.0f, 30.0f));

    // The tablet's reference width is 1024 here, a scale of about 1.334; the tall phone's is 2688,
    // about 0.508.
    EXPECT_FLOAT_EQ(tablet->getScale(), 1366.0f / 1024.0f);  // a frame under 2048 wide
    EXPECT_FLOAT_EQ(tall->getScale(), 1366.0f / 2688.0f);
    // The height share differs by class: 0.11 gives 84.48 on the tablet and 0.0965 gives about
    // 74.1 on the tall phone.
    EXPECT_FLOAT_EQ(tablet->createTalkToDeveloperOfferSceneOfferLinkButton()->getPositionY(), 768.0f * 0.11f);
    EXPECT_FLOAT_EQ(tall->createTalkToDeveloperOfferSceneOfferLinkButton()->getPositionY(), 768.0f * 0.0965f);
    EXPECT_FLOAT_EQ(tall->createTalkToDeveloperHomeScreenButton()->getPositionY(), 768.0f * 0.05f);

    cta.picturePath = "Assets/image/tessavon/common/closeButton.png";
    // The tablet ignores its scale for this button: the inset is the picture's plain 100 points,
    // giving (1266, 668).
    EXPECT_EQ(tablet->createSingleAppCrossPromotionSceneCloseButton(cta)->getPosition(),
              PointF(1366.0f - 100.0f, 768.0f - 100.0f));
    const float s = phone->getScale();
    // The phone does scale the inset: 100 x 1.024 = 102.4, so the button stands at about (1263.6,
    // 665.6).
    EXPECT_EQ(phone->createSingleAppCrossPromotionSceneCloseButton(cta)->getPosition(),
              PointF(1366.0f - 100.0f * s, 768.0f - 100.0f * s));
    // The offer scene's close button stands at the scaled corner on a tablet too.
    const float t = tablet->getScale();
    // With the tablet's 1.334 the inset is about 133.4, which gives roughly (1232.6, 634.6),
    // unlike its cross-promotion button above.
    EXPECT_EQ(tablet->createTalkToDeveloperOfferSceneCloseButton()->getPosition(),
              PointF(1366.0f - 100.0f * t, 768.0f - 100.0f * t));
}

TEST_F(OfferBuilders, TheHomeScreenButtonWobblesOnceAfterAPauseAndEndsAsItBegan) {
    RefPtr<AndroidUIStrategy> strategy(AndroidUIStrategy::create());
    SceneNode* button = strategy->createTalkToDeveloperHomeScreenButton();
    sceneWith(button);
    // The button is already scaled when built, so the end is compared with this value and not with
    // 1.
    const float scale = button->getScale();
    // Still at rest after 2.4 s, turning at 2.9 s and finished by 3.9 s. With no action left
    // running, the wobble does not repeat.
    advance(2.4f);
    EXPECT_EQ(button->getRotation(), 0.0f);
    advance(0.5f);
    EXPECT_NE(button->getRotation(), 0.0f);
    advance(1.0f);
    EXPECT_NEAR(button->getRotation(), 0.0f, 1e-3f);
    EXPECT_NEAR(button->getScale(), scale, 1e-4f);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
}

TEST_F(OfferBuilders, AMissingPictureBuildsNothing) {
    RefPtr<AndroidUIStrategy> strategy(AndroidUIStrategy::create());
    // The set-up registers no foreground picture, so the builder has no size to work with and
    // returns null. The scale must keep its frame-based value.
    EXPECT_EQ(strategy->createTalkToDeveloperOfferSceneForeground(), nullptr);
    EXPECT_FLOAT_EQ(strategy->getScale(), 1366.0f / 1334.0f);
}

}  // namespace
