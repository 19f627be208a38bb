// A layer's pinned pop-up: its controls over a full-window mask that closes
// them all at the start of a touch.
#include "engine/Button.h"
#include "engine/RefArray.h"
#include "engine/Sprite.h"
#include "ui/TessavonLayerBase.h"
#include "UiFixture.h"

namespace {

// Opens the pop-up in SetUp, so each test starts with it on screen and holds the control, the
// background and the layer that owns them.
class PinnedPopup : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The image sizes are chosen for the scale checks. The window is 1366 x 768, so a 10 x 10
        // mask needs 136.6 by 76.8, and a panel of half the window needs 2.0 both ways.
        image("Assets/image/tessavon/layermask.png", SizeF(10.0f, 10.0f));
        image("Assets/image/panel.png", SizeF(683.0f, 384.0f));
        layer_ = TessavonLayerBase::create();
        sceneWith(layer_);
        control_ = Sprite::create();
        // The control is already a child of the layer before the pop-up takes it. Order 1003 keeps
        // it above the background at 1001 and the mask at 1000.
        layer_->addChild(control_, 1003);
        RefArray* controls = RefArray::createWith({control_});
        background_ = layer_->addPopupContainerCtrlsPositionButtonPositionBackgroundSprite(
            controls, PointF(683.0f, 384.0f), PointF(683.0f, 100.0f), Sprite::create("Assets/image/panel.png"));
    }
    // Finds the mask's container by its order, the one mark a test can use. Null means that the
    // pop-up is closed.
    SceneNode* maskContainer() const {
        for (SceneNode* child : layer_->getChildren()) {
            if (child->getLocalZOrder() == 1000) return child;
        }
        return nullptr;
    }

    TessavonLayerBase* layer_ = nullptr;
    Sprite* control_ = nullptr;
    Sprite* background_ = nullptr;
};

TEST_F(PinnedPopup, TheBackgroundAndTheMaskCoverTheWindow) {
    ASSERT_NE(background_, nullptr);
    EXPECT_EQ(background_->getParent(), layer_);
    EXPECT_EQ(background_->getLocalZOrder(), 1001);
    EXPECT_FLOAT_EQ(background_->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(background_->getScaleY(), 2.0f);
    SceneNode* container = maskContainer();
    ASSERT_NE(container, nullptr);
    auto* mask = dynamic_cast<Button*>(container->getChildren().at(0));
    ASSERT_NE(mask, nullptr);
    EXPECT_FLOAT_EQ(mask->getScaleX(), 136.6f);
    EXPECT_FLOAT_EQ(mask->getScaleY(), 76.8f);
    EXPECT_EQ(mask->getPosition(), PointF(683.0f, 384.0f));
    // The container, then the given controls in order (the background was appended to them).
    ASSERT_EQ(layer_->getPopupCtrls()->count(), 3u);
    EXPECT_EQ(layer_->getPopupCtrls()->at(0), container);
    EXPECT_EQ(layer_->getPopupCtrls()->at(1), control_);
    EXPECT_EQ(layer_->getPopupCtrls()->at(2), background_);
}

TEST_F(PinnedPopup, ATouchAnywhereClosesEverythingAtOnce) {
    // A point near the corner, away from the control, so that it is the mask that takes the touch.
    // The checks run before the touch ends, because closing must not wait for it.
    beganAt(PointF(20.0f, 20.0f));
    EXPECT_EQ(control_->getParent(), nullptr);
    EXPECT_EQ(background_->getParent(), nullptr);
    EXPECT_EQ(maskContainer(), nullptr);
    EXPECT_TRUE(layer_->getPopupCtrls()->empty());
    // Ends the touch after the mask has gone, which must do no harm.
    endedAt(PointF(20.0f, 20.0f));
}

TEST_F(PinnedPopup, OtherPhasesOfATouchLeaveItOpen) {
    // The handler is called directly with phases 1, 2 and 3 and no sender; all three controls must
    // stay listed.
    for (int phase : {1, 2, 3}) layer_->_helpOk_(nullptr, phase);
    EXPECT_EQ(control_->getParent(), layer_);
    EXPECT_EQ(layer_->getPopupCtrls()->count(), 3u);
}

}  // namespace
