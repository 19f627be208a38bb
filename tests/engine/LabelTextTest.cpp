/*
 * Checks that a TextLabel keeps its size, lines and letter sprites in step with its text, font
 * size and dimensions. Sizes follow the fixed metrics of half the font size per letter and 1.2
 * times the font size per line, so the numbers hold for whichever font file is named. A letter
 * sprite is a child of the label, requested by index.
 */
#include "NodeTestScene.h"

#include "engine/Sprite.h"
#include "engine/TextLabel.h"

namespace {

using LabelTextTest = NodeTestScene;

// No update call is needed between a change and the next size. "Level 12" has eight letters: 80
// wide at size 20, 40 at size 10, and a width of 25 then holds five letters per line.
TEST_F(LabelTextTest, SizeFollowsTheTextFontSizeAndDimensionsLive) {
    TextLabel* label = TextLabel::create("Play", "PixelSplitter-Bold.ttf", 20.0f);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), SizeF(40, 24));
    EXPECT_EQ(label->getAnchorPoint(), PointF(0.5f, 0.5f));
    label->setString("Level 12");
    EXPECT_EQ(label->getContentSize(), SizeF(80, 24));
    label->setFontSize(10.0f);
    EXPECT_EQ(label->getContentSize(), SizeF(40, 12));
    label->setDimensions(25.0f, 0.0f);  // wraps: "Level" / "12"
    EXPECT_EQ(label->getContentSize(), SizeF(25, 24));
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"Level", "12"}));
    label->setFontFile("ui-assets/SF-Compact-Rounded-Semibold.ttf");
    EXPECT_EQ(label->getFontFile(), "ui-assets/SF-Compact-Rounded-Semibold.ttf");
    EXPECT_EQ(label->describe(), "text=\"Level 12\"");
}

// The size needs neither a parent nor visibility: seven letters of 5 give 35.
TEST_F(LabelTextTest, ALabelNeverShownIsMeasuredToo) {
    TextLabel* label = TextLabel::create("Reports", "Lato-Regular.ttf", 10.0f, SizeF(), TextLabel::HAlign::LEFT,
                                         TextLabel::VAlign::TOP);
    label->setVisible(false);
    EXPECT_EQ(label->getContentSize(), SizeF(35, 12));
}

// Spaces count as letters, so "7 + 5 =" has seven, and the last centre is at 6 * 5 + 2.5 = 32.5.
// An index outside 0 to 6 gives null.
TEST_F(LabelTextTest, LettersAreChildSpritesAtTheirPlaces) {
    TextLabel* label = TextLabel::create("7 + 5 =", "Ubuntu-B.ttf", 10.0f);
    scene_->addChild(label);
    ASSERT_EQ(label->getLetterCount(), 7);
    Sprite* last = label->getLetter(label->getLetterCount() - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getParent(), label);
    EXPECT_EQ(last->getPosition(), PointF(32.5f, 6.0f));
    EXPECT_EQ(label->getLetter(6), last);  // the same sprite on each request
    EXPECT_EQ(label->getLetter(7), nullptr);
    EXPECT_EQ(label->getLetter(-1), nullptr);
    EXPECT_EQ(TextLabel::create("", "Ubuntu-B.ttf", 10.0f)->getLetterCount(), 0);
}

// The sprite belongs to the index: letter 1 survives the shorter text with its opacity, and letter
// 3 is removed.
TEST_F(LabelTextTest, LettersFollowTextChangesAndKeepTheirOpacity) {
    TextLabel* label = TextLabel::create("abcd", "Ubuntu-B.ttf", 10.0f, SizeF(100, 0), TextLabel::HAlign::CENTER,
                                         TextLabel::VAlign::TOP);
    Sprite* second = label->getLetter(1);
    Sprite* fourth = label->getLetter(3);
    second->setOpacity(102);
    // Keeps the sprite alive past setString, which drops it, so its parent can still be checked.
    // The release at the end pairs with this.
    fourth->retain();
    label->setString("ab");
    EXPECT_EQ(label->getLetter(1), second);
    EXPECT_EQ(second->getOpacity(), 102);
    // The text is now 10 wide and starts at 45, so the second centre is 45 + 7.5 = 52.5, where it
    // was 47.5 before.
    EXPECT_EQ(second->getPosition(), PointF(52.5f, 6.0f));  // re-centred
    EXPECT_EQ(fourth->getParent(), nullptr);                // dropped with its letter
    EXPECT_EQ(label->getChildrenCount(), 1u);
    fourth->release();
}

// The letter is fetched before the fade, so an existing sprite must pick up the label's later
// opacity.
TEST_F(LabelTextTest, LettersFadeWithTheLabel) {
    TextLabel* label = TextLabel::create("ab", "Ubuntu-B.ttf", 10.0f);
    scene_->addChild(label);
    Sprite* letter = label->getLetter(0);
    label->setOpacity(51);
    EXPECT_EQ(letter->getDisplayedOpacity(), 51);
}

TEST_F(LabelTextTest, EffectsAreRecorded) {
    TextLabel* label = TextLabel::create("OK", "Lato-Black.ttf", 30.0f);
    EXPECT_FALSE(label->hasOutline());
    EXPECT_EQ(label->getTextColor(), ColorRgba::WHITE);
    label->enableOutline(ColorRgba(255, 255, 255, 255), 1);
    label->enableShadow(ColorRgba(255, 255, 255, 255), SizeF(0, -1), 0);
    label->setTextColor(ColorRgba::BLACK);
    EXPECT_TRUE(label->hasOutline());
    EXPECT_EQ(label->getOutlineWidth(), 1);
    EXPECT_TRUE(label->hasShadow());
    EXPECT_EQ(label->getShadowOffset(), SizeF(0, -1));
    EXPECT_EQ(label->getTextColor(), ColorRgba::BLACK);
    EXPECT_EQ(label->getContentSize(), SizeF(30, 36));  // effects do not change the metrics
}

}  // namespace
