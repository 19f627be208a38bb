// The flash message: a box over the screen with the message and a "Tap to
// Continue" line, gone after 5 s of frames.
#include <string>
#include <vector>

#include "engine/RefArray.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "ui/TessavonLayerBase.h"
#include "ui/widgets/IconWithText.h"
#include "UiFixture.h"

namespace {

// Overrides the placing step and merely notes what it is given. Since it adds the box nowhere, the
// test can see what the base class has already attached by itself.
class SplitScreenLayer : public TessavonLayerBase {
public:
    static SplitScreenLayer* create() { return makeAutoreleased<SplitScreenLayer>(); }
    void scaleFlashMessageAndTapToContinue(IconWithText* box, TextLabel* line) override {
        placedBox = box;
        placedLine = line;
    }
    IconWithText* placedBox = nullptr;
    TextLabel* placedLine = nullptr;
};

// Puts a plain layer on a running scene. The box and its line become children of the scene and not
// of the layer, which is why both helpers search scene_.
class FlashMessage : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        image("Assets/image/tessavon/allWorlds/backgrounds/flashMessageBackground.png", SizeF(400.0f, 200.0f));
        layer_ = TessavonLayerBase::create();
        scene_ = sceneWith(layer_);
    }
    static TextLabel* message(const std::string& text) { return TextLabel::create(text, "Lato-Black.ttf", 40.0f); }
    // Collects all matching lines instead of the first, so a line left behind by an earlier
    // message shows up as a count of two.
    std::vector<TextLabel*> tapLines() const {
        std::vector<TextLabel*> lines;
        for (SceneNode* child : scene_->getChildren()) {
            auto* label = dynamic_cast<TextLabel*>(child);
            if (label && label->getString() == "Tap to Continue") lines.push_back(label);
        }
        return lines;
    }
    // Gives nullptr once the box has left the scene, which is how the tests tell that the message
    // is gone.
    IconWithText* box() const { return dynamic_cast<IconWithText*>(scene_->getChildByTag(-123)); }

    TessavonLayerBase* layer_ = nullptr;
    Scene* scene_ = nullptr;
};

TEST_F(FlashMessage, TheBoxAndItsLineShowOverTheScreen) {
    TextLabel* wrong = message("3 + 4 is not 8");
    layer_->flashMsgAndMode(wrong, 0);

    IconWithText* shown = box();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), 100);
    EXPECT_EQ(shown->getChildByTag(584932), wrong);
    // The message stands at the middle of a 1366 x 768 screen.
    EXPECT_EQ(wrong->getPosition(), PointF(683.0f, 384.0f));
    EXPECT_EQ(shown->getLabel()->getString(), "");
    // The background is 200 high and is scaled to twice the screen height: 1536 / 200 = 7.68. At
    // that scale its width of 400 becomes 3072, well over 1366.
    EXPECT_FLOAT_EQ(shown->getIconSprite()->getScale(), 2.0f * 768.0f / 200.0f);
    EXPECT_EQ(shown->getIconSprite()->getOpacity(), 229);
    EXPECT_EQ(shown->getLabel()->getOutlineWidth(), 1);  // trunc(3 x 0.5) on a phone
    EXPECT_EQ(shown->getLabel()->getFontFile(), "ui-assets/SF-Compact-Rounded-Semibold.ttf");

    ASSERT_EQ(tapLines().size(), 1u);
    TextLabel* line = tapLines()[0];
    // The line is one step above the box at 100; at a lower order the box would cover it.
    EXPECT_EQ(line->getLocalZOrder(), 101);
    EXPECT_EQ(line->getOpacity(), 102);
    EXPECT_FLOAT_EQ(line->getFontSize(), 60.0f * 0.6f);
    EXPECT_EQ(line->getPosition(), PointF(683.0f, 768.0f / 4.0f));
    EXPECT_EQ(line->getHorizontalAlignment(), TextLabel::HAlign::CENTER);
    EXPECT_EQ(layer_->getFlashSprites()->count(), 2u);
    EXPECT_TRUE(logged("Wil clear the flash message in 5 seconds!"));
}

TEST_F(FlashMessage, ItClearsItselfAfterFiveSecondsOfFrames) {
    layer_->flashMsgAndMode(message("no"), 0);
    // The two steps close in on the limit from both sides: still shown at 4.95 s, gone at 5.05 s.
    advance(4.95f);
    EXPECT_NE(box(), nullptr);
    advance(0.1f);
    EXPECT_EQ(box(), nullptr);
    EXPECT_TRUE(tapLines().empty());
    EXPECT_TRUE(layer_->getFlashSprites()->empty());
    EXPECT_EQ(layer_->getFlashBox(), nullptr);
    EXPECT_TRUE(logged("##Got notification to remove the flash Message!!"));
}

// Removal resumes the director only if there was a message to remove. The second call finds none
// and must leave the pause alone, since that pause may belong to something else.
TEST_F(FlashMessage, RemovingItGetsAPausedGameRunningAgain) {
    layer_->flashMsgAndMode(message("no"), 0);
    director()->pause();
    layer_->removeFlashMessage();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_EQ(box(), nullptr);
    director()->pause();
    layer_->removeFlashMessage();  // nothing shown: nothing happens
    EXPECT_TRUE(director()->isPaused());
}

TEST_F(FlashMessage, ASecondMessageReplacesTheFirstAndGetsItsOwnFiveSeconds) {
    TextLabel* first = message("first");
    // Keeps the first label alive after the box drops it, so that its parent can still be asked
    // for.
    RefPtr<TextLabel> keepFirst(first);
    layer_->flashMsgAndMode(first, 0);
    IconWithText* firstBox = box();
    advance(3.0f);
    TextLabel* second = message("second");
    layer_->flashMsgAndMode(second, 0);

    EXPECT_EQ(box(), firstBox);  // the box still held is reused
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(box()->getChildByTag(584932), second);
    EXPECT_EQ(tapLines().size(), 1u);
    // Still two entries after the replacement, so those of the first message do not pile up.
    EXPECT_EQ(layer_->getFlashSprites()->count(), 2u);

    // The second message starts at 3 s. A timer left from the first would fire at 5 s, before this
    // check at 6 s; the second's own ends at 8 s, before the check at 8.1 s.
    advance(3.0f);  // the first message's timer would have fired by now
    EXPECT_NE(box(), nullptr);
    advance(2.1f);
    EXPECT_EQ(box(), nullptr);
    EXPECT_TRUE(tapLines().empty());
}

TEST_F(FlashMessage, AMessageAfterRemovalBuildsANewBox) {
    layer_->flashMsgAndMode(message("one"), 0);
    // Holding the old box keeps its address in use, so the new box cannot be given the same one
    // and the comparison of pointers means something.
    RefPtr<IconWithText> firstBox(box());
    layer_->removeFlashMessage();
    layer_->flashMsgAndMode(message("two"), 0);
    ASSERT_NE(box(), nullptr);
    EXPECT_NE(box(), firstBox.get());
}

TEST_F(FlashMessage, TwoPlayersOnOneDeviceLeaveThePlacingToTheLayer) {
    SplitScreenLayer* split = SplitScreenLayer::create();
    sceneWith(split);
    // With mode 4 the box and the line go through scaleFlashMessageAndTapToContinue(). The line is
    // already in the scene by then, but the box has no parent, and an override that does not add
    // it leaves it unseen.
    split->flashMsgAndMode(message("half"), 4);
    ASSERT_NE(split->placedBox, nullptr);
    EXPECT_EQ(split->placedBox, split->getFlashBox());
    EXPECT_EQ(split->placedBox->getParent(), nullptr);  // the override adds it where it wants
    ASSERT_NE(split->placedLine, nullptr);
    EXPECT_EQ(split->placedLine->getParent(), scene_);
}

}  // namespace
