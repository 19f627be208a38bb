// The modal pop-up: it dims the screen, swallows touches, and closes on an
// outside tap or on its button.
#include <string>

#include "engine/Button.h"
#include "engine/NineSliceSprite.h"
#include "engine/TextLabel.h"
#include "ui/popup/ImagePaths.h"
#include "ui/popup/Popup.h"
#include "UiFixture.h"

namespace {

// Puts a clickable button under the pop-up and counts the clicks it gets, the presses of the
// pop-up's own button and the dismissals. Together the three counts tell which way a touch went.
class PopupBox : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        image(IMAGEPATH::BACKGROUND_IMAGE, SizeF(200.0f, 200.0f));
        image(IMAGEPATH::OK_BUTTON, SizeF(256.0f, 80.0f));
        frame("play.png", SizeF(100.0f, 100.0f));
        screen_ = runScene();
        // Sits at (100, 100), outside the pop-up's base, so a tap there reaches it only when no
        // box is open.
        below_ = Button::create("play.png", "", "", Button::TextureType::SPRITE_FRAME);
        below_->setPosition(PointF(100.0f, 100.0f));
        below_->onClick([this](RefCounted*) { ++clicksBelow_; });
        screen_->addChild(below_);
    }
    UICustom::Popup* show(bool withButton, const std::string& url = "") {
        // Left empty unless a button is asked for; an empty callback is what makes the pop-up
        // leave its button out.
        UICustom::Popup::Callback onButton;
        if (withButton) onButton = [this] { ++buttonPresses_; };
        UICustom::Popup* box = UICustom::Popup::create("Planet", "A red planet with two moons", "OK", url, onButton,
                                                       [this] { ++dismissals_; });
        screen_->addChild(box, 1000);
        return box;
    }
    // Looks the base up by name; the result is null if the box has none.
    SceneNode* base(UICustom::Popup* box) const { return box->getChildByName(IMAGEPATH::BACKGROUND); }

    Scene* screen_ = nullptr;
    Button* below_ = nullptr;
    int clicksBelow_ = 0;
    int buttonPresses_ = 0;
    int dismissals_ = 0;
};

TEST_F(PopupBox, ItFadesInOverTheScreenAndTheButtonsBelowDoNotReact) {
    UICustom::Popup* box = show(false);
    EXPECT_EQ(box->getOpacity(), 0);
    advance(0.2f);
    // The fade ends at 150 and not at 255, so the dimmed screen stays visible below. The end
    // colour carries the same alpha.
    EXPECT_EQ(box->getOpacity(), 150);
    EXPECT_EQ(box->getEndColor(), ColorRgba(0, 0, 0, 150));
    EXPECT_FLOAT_EQ(box->getRadius(), 1366.0f);
    tapAt(PointF(100.0f, 100.0f));
    EXPECT_EQ(clicksBelow_, 0);
}

TEST_F(PopupBox, TheBaseIsSizedToTheMessageWithATitleAndATintedPanel) {
    UICustom::Popup* box = show(false);
    auto* message = dynamic_cast<TextLabel*>(box->getChildByName(IMAGEPATH::MESSAGE));
    ASSERT_NE(message, nullptr);
    EXPECT_FLOAT_EQ(message->getFontSize(), 14.999999f);
    EXPECT_EQ(message->getTextColor(), ColorRgba::BLACK);
    // The text area is the window divided by 1.2, about 1138.3 x 640, which leaves a margin for
    // the base.
    EXPECT_EQ(message->getDimensions(), SizeF(1366.0f / 1.2f, 768.0f / 1.2f));
    SceneNode* panel = base(box);
    ASSERT_NE(panel, nullptr);
    // The base follows the message's real size and not the text area: a message 500 wide gives a
    // base 550 wide.
    EXPECT_EQ(panel->getContentSize(), message->getContentSize() * 1.1f);
    EXPECT_EQ(panel->getPosition(), PointF(683.0f, 384.0f));
    auto* tint = dynamic_cast<NineSliceSprite*>(panel->getChildren().at(0));
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->getColor(), ColorRgb(210, 210, 210));
    EXPECT_EQ(tint->getPosition(), PointF(12.5f, 12.5f));
    auto* title = dynamic_cast<TextLabel*>(panel->getChildren().at(1));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Planet");
    EXPECT_EQ(title->getFontFile(), "ui-assets/MPLUSRounded1c-ExtraBold.ttf");
    EXPECT_TRUE(title->hasShadow());
}

TEST_F(PopupBox, AnOutsideTapRunsTheDismissCallbackOnceAndRemovesTheBoxAfterItsFade) {
    UICustom::Popup* box = show(false);
    // Holds a reference so that the box can still be asked for its parent after the scene has let
    // go of it.
    RefPtr<UICustom::Popup> keep(box);
    tapAt(PointF(5.0f, 5.0f));
    EXPECT_EQ(dismissals_, 1);
    tapAt(PointF(5.0f, 5.0f));  // a second tap while it fades
    EXPECT_EQ(dismissals_, 1);
    // The callback has already run, but the box stays on the scene until its fade is over. That is
    // why a second tap can still reach it and must be ignored.
    EXPECT_EQ(box->getParent(), screen_);
    advance(0.2f);
    EXPECT_EQ(box->getParent(), nullptr);
    tapAt(PointF(100.0f, 100.0f));
    // Once the box is gone, the button below takes touches again.
    EXPECT_EQ(clicksBelow_, 1);
}

TEST_F(PopupBox, ATapOnTheBaseDoesNothing) {
    UICustom::Popup* box = show(false);
    // The middle of the window lies on the base. The wait afterwards gives a wrongly started fade
    // time to remove the box.
    tapAt(PointF(683.0f, 384.0f));
    advance(0.2f);
    EXPECT_EQ(box->getParent(), screen_);
    EXPECT_EQ(dismissals_, 0);
}

TEST_F(PopupBox, TheButtonClosesTheBoxWithoutTheDismissCallback) {
    UICustom::Popup* box = show(true);
    RefPtr<UICustom::Popup> keep(box);
    Button* button = nullptr;
    // The button is found by its type among the direct children of the box; it is not a child of
    // the base.
    for (SceneNode* child : box->getChildren()) {
        if (auto* b = dynamic_cast<Button*>(child)) button = b;
    }
    ASSERT_NE(button, nullptr);
    // The button is scaled by width: 1366 / 3.2 is about 426.9, whatever the size of its image.
    EXPECT_FLOAT_EQ(button->getContentSize().width * button->getScale(), 1366.0f / 3.2f);
    EXPECT_EQ(button->getTitleText(), "OK");
    tapAt(button->getPosition());
    EXPECT_EQ(buttonPresses_, 1);
    advance(0.2f);
    EXPECT_EQ(box->getParent(), nullptr);
    // The two ways of closing exclude each other: the button runs its own callback and never the
    // dismiss one.
    EXPECT_EQ(dismissals_, 0);
}

TEST_F(PopupBox, WithoutAButtonCallbackThereIsNoButton) {
    UICustom::Popup* box = show(false);
    for (SceneNode* child : box->getChildren()) EXPECT_EQ(dynamic_cast<Button*>(child), nullptr);
}

// With a link, a tap on the message opens the address exactly once and does not count as an
// outside tap, so the box stays after the time a fade would take.
TEST_F(PopupBox, AMessageWithALinkOpensItAndStaysOpen) {
    UICustom::Popup* box = show(false, "https://tessavon.example/planets");
    auto* message = box->getChildByName(IMAGEPATH::MESSAGE);
    tapAt(message->getPosition());
    EXPECT_EQ(Application::openedURLs(), (std::vector<std::string>{"https://tessavon.example/planets"}));
    advance(0.2f);
    EXPECT_EQ(box->getParent(), screen_);
    EXPECT_EQ(dismissals_, 0);
}

// Both boxes have the same order, so the one added later is on top and takes the tap. They share
// one counter, and a count of 1 shows that the touch did not pass through to the lower box.
TEST_F(PopupBox, StackedBoxesCloseOneAtATime) {
    UICustom::Popup* lower = show(false);
    UICustom::Popup* upper = show(false);
    RefPtr<UICustom::Popup> keepLower(lower);
    RefPtr<UICustom::Popup> keepUpper(upper);
    tapAt(PointF(5.0f, 5.0f));
    advance(0.2f);
    EXPECT_EQ(upper->getParent(), nullptr);
    EXPECT_EQ(lower->getParent(), screen_);
    EXPECT_EQ(dismissals_, 1);
}

}  // namespace
