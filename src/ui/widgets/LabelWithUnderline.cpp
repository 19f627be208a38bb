/*
 * Builds a node around one text label and finds that label again by its tag, so no separate
 * pointer has to be kept in step with the child list. The short builder only fills in font, size
 * and colour and hands over to the long one, which does the work.
 */
#include "ui/widgets/LabelWithUnderline.h"

#include "app/LocalizationSystem.h"
#include "app/TessavonColor.h"
#include "engine/BoxedString.h"
#include "engine/TextLabel.h"
#include "ui/FontUtil.h"

LabelWithUnderline* LabelWithUnderline::buildLabelWithUnderline(BoxedString* text) {
    return buildLabelWithUnderline(text, FontUtil::headerFont()->text(), static_cast<float>(FontUtil::smallFontSize()),
                                   TessavonColor::whiteColor()->getColor4B());
}

LabelWithUnderline* LabelWithUnderline::buildLabelWithUnderline(BoxedString* text, const std::string& fontFile,
                                                                float size, const ColorRgba& color) {
    auto* node = makeAutoreleased<LabelWithUnderline>();
    if (node == nullptr) return nullptr;
    // A null text gives an empty label instead of a failure; other text goes through the
    // localisation lookup first.
    BoxedString* shown = text ? NSLocalizedString2(text) : BoxedString::create("");
    TextLabel* label = TextLabel::create(shown->text(), fontFile, size, SizeF(), TextLabel::HAlign::LEFT,
                                         TextLabel::VAlign::TOP);
    // The same colour goes in through two setters, here and in setTextAndUnderlineColor, so the
    // two places must change together.
    label->setTextColor(color);
    label->setColor(color.rgb());
    label->enableUnderline();
    label->setAnchorPoint(PointF(0.0f, 0.5f));
    label->setTag(kLabelTag);
    node->addChild(label);
    node->setContentSize(label->getContentSize());
    return node;
}

LabelWithUnderline::~LabelWithUnderline() = default;

TextLabel* LabelWithUnderline::getLabel() const { return getChildByTagAs<TextLabel>(kLabelTag); }

void LabelWithUnderline::setTextAndUnderlineColor(TessavonColor* color) {
    TextLabel* label = getLabel();
    if (label == nullptr || color == nullptr) return;
    label->setTextColor(color->getColor4B());
    label->setColor(color->getColor());
}

SizeF LabelWithUnderline::getContentSize() {
    // Reading the size also stores it in the node; without a label the last stored size is
    // returned.
    if (TextLabel* label = getLabel()) setContentSize(label->getContentSize());
    return SceneNode::getContentSize();
}
