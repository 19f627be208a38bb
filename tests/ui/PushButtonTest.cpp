// The home screen's push button: the pushed image during a touch and the
// overlay picture kept at 0.6 of the icon's shown height.
#include "app/TessavonColor.h"
#include "engine/BoxedString.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "ui/widgets/PushButton.h"
#include "UiFixture.h"

namespace {

// The %s is replaced by an image name: "yellow_round" with its suffix gives yellow_round_off.png,
// and "play" gives play.png.
const char* const kFormat = "Assets/image/tessavon/new_design/%s.png";

class PlayTarget : public RefCounted {
public:
    void onPlay() { ++plays; }
    int plays = 0;
};

// Builds a button at (600, 300) with an icon 100 high and an overlay picture 50 high. The expected
// scales and positions in the tests follow from these numbers.
class PushButtonLooks : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        image("Assets/image/tessavon/new_design/yellow_round_off.png", SizeF(200.0f, 100.0f));
        image("Assets/image/tessavon/new_design/yellow_round_on.png", SizeF(200.0f, 100.0f));
        image("Assets/image/tessavon/new_design/play.png", SizeF(50.0f, 50.0f));
        target_.reset(new PlayTarget());
        // Gives up the reference from new, so that target_ is the only owner and the target goes
        // away with the fixture.
        target_->release();
        button_ = PushButton::create();
        button_->init5(BoxedString::create("Play"), nullptr, 30, PointF(600.0f, 300.0f), 5,
                       TessavonColor::whiteColor(), "yellow_round", "play", kFormat, PointF(0.0f, -40.0f));
        // The target and the selector are set as a pair; the selector is a member of PlayTarget
        // and is meaningful only on an object of that class.
        button_->setTouchSelectorTarget(target_.get());
        button_->setTouchSelector(selector_void(PlayTarget::onPlay));
        sceneWith(button_);
    }
    Sprite* offImage() const { return button_->getIconSprite(); }
    SceneNode* pushed() const { return button_->getPushedBackground(); }

    RefPtr<PlayTarget> target_;
    PushButton* button_ = nullptr;
};

TEST_F(PushButtonLooks, ItShowsTheOffImageAnOverlayAndTheLabelOffset) {
    EXPECT_EQ(offImage()->getFileName(), "Assets/image/tessavon/new_design/yellow_round_off.png");
    ASSERT_NE(pushed(), nullptr);
    EXPECT_FALSE(pushed()->isVisible());
    ASSERT_NE(button_->getOverlay(), nullptr);
    EXPECT_EQ(button_->getOverlay()->getLocalZOrder(), 9999);
    // The overlay should show at 0.6 of the icon's 100, which is 60. Its own image is 50 high, so
    // the scale is 1.2.
    EXPECT_FLOAT_EQ(button_->getOverlay()->getScale(), 0.6f * 100.0f / 50.0f);
    // The label offset of -40 is added to the button's position: 300 - 40 = 260.
    EXPECT_EQ(button_->getLabel()->getPosition(), PointF(600.0f, 260.0f));
    EXPECT_FLOAT_EQ(button_->getLabel()->getFontSize(), 30.0f);
}

TEST_F(PushButtonLooks, DuringATouchThePushedImageReplacesTheOffImage) {
    beganAt(PointF(600.0f, 300.0f));
    EXPECT_TRUE(pushed()->isVisible());
    EXPECT_FALSE(offImage()->isVisible());
    endedAt(PointF(900.0f, 700.0f));  // ended off the button: the looks come back anyway
    EXPECT_FALSE(pushed()->isVisible());
    EXPECT_TRUE(offImage()->isVisible());
    // The press was released off the button, so it must not count. The tap that follows shows that
    // the button still works after such a cancelled press.
    EXPECT_EQ(target_->plays, 0);
    tapAt(PointF(600.0f, 300.0f));
    EXPECT_EQ(target_->plays, 1);
}

// The images change only for a touch that begins on the button.
TEST_F(PushButtonLooks, ATouchStartingOutsideLeavesTheImagesAlone) {
    beganAt(PointF(100.0f, 100.0f));
    EXPECT_FALSE(pushed()->isVisible());
    EXPECT_TRUE(offImage()->isVisible());
    endedAt(PointF(100.0f, 100.0f));
}

TEST_F(PushButtonLooks, RescalingKeepsTheOverlayAtSixTenthsOfTheIcon) {
    button_->updateIconScaleAndLabelScale(1.5f, 1.0f);
    SceneNode* overlay = button_->getOverlay();
    // The shown height follows the icon's new scale: 0.6 x 100 x 1.5 = 90, so the overlay's own
    // scale becomes 1.8. The pushed image must take the plain 1.5, or the icon would jump in size
    // when touched.
    EXPECT_FLOAT_EQ(overlay->getContentSize().height * overlay->getScale(), 0.6f * 100.0f * 1.5f);
    EXPECT_FLOAT_EQ(pushed()->getScale(), 1.5f);
}

TEST_F(PushButtonLooks, TheOverlayOffsetMovesOnlyTheOverlay) {
    button_->setOverlayOffset(PointF(30.0f, 10.0f));
    // The button moves after the offset is set, so the offset has to be kept and added again: 700
    // + 30 and 350 + 10. The off and pushed images stay on the button's own position.
    button_->setPosition(PointF(700.0f, 350.0f));
    EXPECT_EQ(button_->getOverlay()->getPosition(), PointF(730.0f, 360.0f));
    EXPECT_EQ(pushed()->getPosition(), PointF(700.0f, 350.0f));
    EXPECT_EQ(offImage()->getPosition(), PointF(700.0f, 350.0f));
}

TEST_F(PushButtonLooks, AButtonWithItsOwnPushedImageUsesTheIconNameAsItIs) {
    image("Assets/image/tessavon/new_design/star.png", SizeF(80.0f, 80.0f));
    image("Assets/image/tessavon/new_design/star_pressed.png", SizeF(80.0f, 80.0f));
    PushButton* star = PushButton::create();
    // Here the pushed image has its own name, so "star" is used without the _off suffix that the
    // other form of init adds.
    star->init6(BoxedString::create(""), nullptr, 20, PointF(), 6, TessavonColor::whiteColor(), "star", "star_pressed",
                "play", kFormat, PointF());
    EXPECT_EQ(star->getIconSprite()->getFileName(), "Assets/image/tessavon/new_design/star.png");
    EXPECT_EQ(static_cast<Sprite*>(star->getPushedBackground())->getFileName(),
              "Assets/image/tessavon/new_design/star_pressed.png");
}

}  // namespace
