/*
 * Checks an EditBox without a real keyboard: its background, its text, and the keyboard's open and
 * closed state. The keyboard is driven through openKeyboard, closeKeyboard and returnKey, and the
 * last of these also reports to a delegate if one is set.
 */
#include "NodeTestScene.h"

#include <vector>

#include "engine/EditBox.h"
#include "engine/NineSliceSprite.h"

namespace {

using EditBoxTextTest = NodeTestScene;

TEST_F(EditBoxTextTest, TheBackgroundTakesTheBoxSize) {
    image("Assets/image/tessavon/controls/patch9_1.png", SizeF(30, 30));
    EditBox* box = EditBox::create(SizeF(400, 60), NineSliceSprite::create("Assets/image/tessavon/controls/patch9_1.png"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), SizeF(400, 60));
    ASSERT_NE(box->getBackground(), nullptr);
    EXPECT_EQ(box->getBackground()->getContentSize(), SizeF(400, 60));
    // The background is centred, at half of 400 by 60. It follows later size changes too, as the
    // next step shows.
    EXPECT_EQ(box->getBackground()->getPosition(), PointF(200, 30));
    box->setContentSize(SizeF(200, 40));
    EXPECT_EQ(box->getBackground()->getContentSize(), SizeF(200, 40));
    // A box may be made without a background.
    EXPECT_EQ(EditBox::create(SizeF(10, 10), nullptr)->getBackground(), nullptr);
}

TEST_F(EditBoxTextTest, TextAndKeyboard) {
    EditBox* box = EditBox::create(SizeF(400, 60), nullptr);
    scene_->addChild(box);
    box->setText("parent@example.com");
    EXPECT_EQ(box->getText(), "parent@example.com");
    EXPECT_EQ(box->describe(), "text=\"parent@example.com\"");
    box->openKeyboard();
    EXPECT_TRUE(box->isKeyboardOpen());
    box->closeKeyboard();
    EXPECT_FALSE(box->isKeyboardOpen());
    box->closeKeyboard();  // closing a closed keyboard is harmless
    EXPECT_FALSE(box->isKeyboardOpen());
}

TEST_F(EditBoxTextTest, TheReturnKeyClosesTheKeyboardAndTellsTheDelegate) {
    // Records which box reported, so the test can check both the number of calls and the sender.
    struct Delegate : EditBoxDelegate {
        std::vector<EditBox*> returns;
        void editBoxReturn(EditBox* box) override { returns.push_back(box); }
    } delegate;
    EditBox* box = EditBox::create(SizeF(400, 60), nullptr);
    scene_->addChild(box);
    box->setPlaceHolder("New Player's Name");
    EXPECT_EQ(box->describe(), "text=\"\" placeholder=\"New Player's Name\"");
    box->openKeyboard();
    // Closing the keyboard does not depend on a delegate being there.
    box->returnKey();  // no delegate yet
    EXPECT_FALSE(box->isKeyboardOpen());
    box->setDelegate(&delegate);
    box->openKeyboard();
    box->returnKey();
    EXPECT_FALSE(box->isKeyboardOpen());
    EXPECT_EQ(delegate.returns, std::vector<EditBox*>{box});
    // The box keeps a plain pointer to this local object, so it is detached before the object goes
    // out of scope. The return key pressed afterwards must add no second entry.
    box->setDelegate(nullptr);
    box->returnKey();
    EXPECT_EQ(delegate.returns.size(), 1u);
}

}  // namespace
