// The underlined link label: its localised text, its one colour, its size.
#include "app/TessavonColor.h"
#include "engine/BoxedString.h"
#include "engine/TextLabel.h"
#include "ui/widgets/LabelWithUnderline.h"
#include "UiFixture.h"

namespace {

// Each test builds a link through the static builder, then reads the inner label from getLabel()
// to compare text, colours and size with what the link was given or reports. The fixture adds
// nothing to UiFixture, so the tests share no state declared here.
class UnderlinedLabel : public UiFixture {};

TEST_F(UnderlinedLabel, AnUntranslatedKeyShowsItselfUnderlinedInWhite) {
    // Only the key is passed, so the font file, size 25 and white checked below are the builder's
    // defaults.
    LabelWithUnderline* link = LabelWithUnderline::buildLabelWithUnderline(BoxedString::create("Privacy Policy"));
    TextLabel* label = link->getLabel();
    // A fatal assertion, because the lines after it dereference label.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Privacy Policy");
    EXPECT_TRUE(label->isUnderlined());
    EXPECT_EQ(label->getTextColor(), ColorRgba::WHITE);
    EXPECT_EQ(label->getFontFile(), "ui-assets/SF-Compact-Rounded-Semibold.ttf");
    EXPECT_FLOAT_EQ(label->getFontSize(), 25.0f);
    EXPECT_EQ(label->getAnchorPoint(), PointF(0.0f, 0.5f));
    EXPECT_EQ(label->getPosition(), PointF());
    EXPECT_EQ(link->getContentSize(), label->getContentSize());
    EXPECT_EQ(link->className(), "LabelWithUnderline");
}

TEST_F(UnderlinedLabel, TextAndUnderlineChangeColourTogether) {
    // Three different channel values would expose a swapped channel, and none of them matches a
    // plain white default.
    LabelWithUnderline* link = LabelWithUnderline::buildLabelWithUnderline(BoxedString::create("Terms"), "Lato-Bold.ttf",
                                                                           20.0f, ColorRgba(10, 20, 30, 255));
    EXPECT_EQ(link->getLabel()->getColor(), ColorRgb(10, 20, 30));
    link->setTextAndUnderlineColor(TessavonColor::redColor());
    const ColorRgb red = TessavonColor::redColor()->getColor();
    // getTextColor() carries alpha and getColor() does not, so the RGB red is widened with 255 for
    // this comparison only.
    EXPECT_EQ(link->getLabel()->getTextColor(), ColorRgba(red, 255));
    EXPECT_EQ(link->getLabel()->getColor(), red);
}

TEST_F(UnderlinedLabel, ItsSizeFollowsATextChangedLater) {
    LabelWithUnderline* link = LabelWithUnderline::buildLabelWithUnderline(BoxedString::create("Hi"), "Lato-Bold.ttf",
                                                                           20.0f, ColorRgba::WHITE);
    // Held by value, so the later text change cannot alter it.
    const SizeF before = link->getContentSize();
    // The text is set on the inner label, bypassing the link, which must still report the new
    // size.
    link->getLabel()->setString("A much longer text");
    // Without this check, two equally stale sizes would satisfy the equality below.
    EXPECT_GT(link->getContentSize().width, before.width);
    EXPECT_EQ(link->getContentSize(), link->getLabel()->getContentSize());
}

}  // namespace
