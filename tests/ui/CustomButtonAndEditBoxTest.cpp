// The learner-choice button (its inner titled button, its value, its delete
// button) and the edit box that closes its keyboard from code.
#include <vector>

#include "engine/BoxedString.h"
#include "engine/NineSliceSprite.h"
#include "engine/TextLabel.h"
#include "ui/widgets/CustomUIButton.h"
#include "ui/widgets/CustomUIEditBox.h"
#include "UiFixture.h"

namespace {

// Notes which object the delete callback hands over. The pointers are kept without a reference and
// serve for comparison alone.
class DeleteTarget : public RefCounted {
public:
    void onDelete(RefCounted* button) { deleted.push_back(button); }
    std::vector<RefCounted*> deleted;
};

// Holds a learner button with a background frame at (100, 60) of 150 x 80. The inner button's
// place and scale and the label scale all follow from that frame, so changing it changes the
// numbers expected below.
class CustomButton : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        image("Assets/image/learner/red.png", SizeF(200.0f, 200.0f));
        image("Assets/image/learner/frame.png", SizeF(100.0f, 50.0f));
        image("Assets/image/tessavon/allWorlds/button/close.png", SizeF(40.0f, 40.0f));
        button_ = CustomUIButton::create(BoxedString::create("Assets/image/learner/red.png"));
        button_->setPosition(PointF(400.0f, 400.0f));
        button_->setBackgroundFrame(RectF(100.0f, 60.0f, 150.0f, 80.0f));
    }
    // Gives the first child that is a Button, or nullptr if there is none. In the delete tests no
    // titled button has been set, so the one found there is the delete button.
    Button* inner() const {
        for (SceneNode* child : button_->getChildren()) {
            if (auto* b = dynamic_cast<Button*>(child)) return b;
        }
        return nullptr;
    }
    CustomUIButton* button_ = nullptr;
};

TEST_F(CustomButton, TheInnerButtonFillsTheFrameWidthAndAShortTitleKeepsItsSize) {
    int taps = 0;
    button_->setBackgroundImageForState(BoxedString::create("Assets/image/learner/frame.png"),
                                        BoxedString::create("Tom"), BoxedString::create("Lato-Bold.ttf"), 20,
                                        [&taps](RefCounted*) { ++taps; });
    Button* framed = inner();
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getPosition(), PointF(100.0f, 60.0f));
    // The frame is 150 wide and the picture 100, so the inner button is scaled by 150 / 100 = 1.5.
    // The height of 80 plays no part: 50 x 1.5 = 75.
    EXPECT_FLOAT_EQ(framed->getScale(), 1.5f);
    auto* title = dynamic_cast<TextLabel*>(framed->getChildren().back());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Tom");
    // The title is a child of the inner button and is centred in its unscaled 100 x 50 picture.
    EXPECT_EQ(title->getPosition(), PointF(50.0f, 25.0f));
    EXPECT_EQ(title->getOutlineWidth(), 1);
    EXPECT_FLOAT_EQ(title->getScale(), 1.0f);
    sceneWith(button_);
    // The inner button's position is relative to button_, which therefore does the conversion to
    // world space.
    tapAt(button_->toWorldSpace(framed->getPosition()));
    EXPECT_EQ(taps, 1);
}

TEST_F(CustomButton, ATitleWiderThanTheInnerButtonShrinksToItsWidth) {
    button_->setBackgroundImageForState(BoxedString::create("Assets/image/learner/frame.png"),
                                        BoxedString::create("Alexandrina"), BoxedString::create("Lato-Bold.ttf"), 20,
                                        nullptr);
    auto* title = dynamic_cast<TextLabel*>(inner()->getChildren().back());
    // The title has to fit the picture's own width of 100, not the 150 seen on screen, because the
    // inner button's scale of 1.5 applies to its children as well.
    EXPECT_FLOAT_EQ(title->getContentSize().width * title->getScale(), 100.0f);
}

TEST_F(CustomButton, TheLabelScaleNeverExceedsOne) {
    TextLabel* shortName = TextLabel::create("Al", "Lato-Bold.ttf", 20.0f);
    TextLabel* longName = TextLabel::create("Bartholomew", "Lato-Bold.ttf", 20.0f);
    EXPECT_FLOAT_EQ(button_->computeLabelScale(shortName, 20), 1.0f);
    // The room is 90% of the frame width, 135, and a text is taken to be its character count times
    // the font size. Eleven characters need 220, giving about 0.61; the two of "Al" need 40, and
    // 135 / 40 is cut to 1.
    EXPECT_FLOAT_EQ(button_->computeLabelScale(longName, 20), 150.0f * 0.9f / (11.0f * 20.0f));
    TextLabel* accented = TextLabel::create("Zoë Émilie", "Lato-Bold.ttf", 20.0f);  // counted by characters
    // Ten characters give 135 / 200 = 0.675. The two accented letters take two bytes each in
    // UTF-8, so counting bytes would give 12 and a smaller scale of 0.5625.
    EXPECT_FLOAT_EQ(button_->computeLabelScale(accented, 20), 150.0f * 0.9f / (10.0f * 20.0f));
}

TEST_F(CustomButton, TheSameUserDataTwiceIsRetainedOnce) {
    BoxedString* login = BoxedString::create("tom");
    // The test's own reference keeps the string alive when the button lets go of it, and it is
    // taken before the count is read so that it is part of the baseline.
    RefPtr<BoxedString> keep(login);
    const unsigned int before = login->getReferenceCount();
    button_->setLocalUserData(login);
    // Setting the object already held must not add a second reference, or the one release at
    // nullptr below would leave the string alive for good.
    button_->setLocalUserData(login);
    EXPECT_EQ(login->getReferenceCount(), before + 1);
    button_->setLocalUserData(nullptr);
    EXPECT_EQ(login->getReferenceCount(), before);
}

TEST_F(CustomButton, TheDeleteButtonHandsThisButtonToItsTarget) {
    RefPtr<DeleteTarget> target(new DeleteTarget());
    // Gives up the reference that came with new, so the RefPtr is the one owner.
    target->release();
    button_->addDeleteButtonWithCallBackTargetWithCallBackSelectorSize(target.get(),
                                                                      selector_object(DeleteTarget::onDelete), 30.0f);
    Button* close = inner();
    ASSERT_NE(close, nullptr);
    // The 40-wide picture is scaled to a twentieth of 1366, which is 68.3.
    EXPECT_FLOAT_EQ(close->getContentSize().width * close->getScale(), 1366.0f / 20.0f);
    EXPECT_EQ(close->getPosition(), PointF(45.0f, 45.0f));
    sceneWith(button_);
    tapAt(button_->toWorldSpace(close->getPosition()));
    // The callback receives the learner button and not the small delete button that was tapped, so
    // a target can tell which learner is meant.
    EXPECT_EQ(target->deleted, (std::vector<RefCounted*>{button_}));
    EXPECT_EQ(bleeps(), 1);
}

// A null target is allowed: the delete button is still built and can be tapped, but makes no
// sound.
TEST_F(CustomButton, WithoutATargetTheDeleteButtonIsSilent) {
    button_->addDeleteButtonWithCallBackTargetWithCallBackSelectorSize(nullptr, nullptr, 30.0f);
    sceneWith(button_);
    tapAt(button_->toWorldSpace(inner()->getPosition()));
    EXPECT_EQ(bleeps(), 0);
}

TEST_F(CustomButton, TheEditBoxUsesItsNormalBackgroundAndClosesItsKeyboard) {
    image("Assets/image/box.png", SizeF(20.0f, 20.0f));
    NineSliceSprite* normal = NineSliceSprite::create("Assets/image/box.png");
    CustomUIEditBox* box = CustomUIEditBox::create(SizeF(300.0f, 60.0f), normal, NineSliceSprite::create(),
                                                   NineSliceSprite::create());
    ASSERT_NE(box, nullptr);
    // The very sprite passed in becomes the background and is stretched from 20 x 20 to the size
    // of the box.
    EXPECT_EQ(box->getBackground(), normal);
    EXPECT_EQ(normal->getContentSize(), SizeF(300.0f, 60.0f));
    EXPECT_EQ(box->className(), "CustomUIEditBox");
    // The keyboard is opened first so that the closing has something to undo.
    box->openKeyboard();
    box->closeKeyboard();
    EXPECT_FALSE(box->isKeyboardOpen());
}

}  // namespace
