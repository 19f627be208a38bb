/*
 * Builds stretchable titled buttons and moves the highlight within a row. It keeps no state: the
 * row is the clicked button's parent, and its buttons are found by tag.
 */
#include "ui/widgets/ChoiceRow.h"

#include "engine/Button.h"
#include "engine/BoxedString.h"
#include "ui/FontUtil.h"

Button* ChoiceRow::makeButton(const std::string& normalImage, const std::string& highlightedImage, const SizeF& size,
                              const std::string& title, float titleSize) {
    Button* button = Button::create(normalImage, highlightedImage);
    if (button == nullptr) return nullptr;
    button->setScale9Enabled(true);
    button->setContentSize(size);
    button->setTitleText(title);
    button->setTitleFontName(FontUtil::latoRegularFont()->text());
    button->setTitleFontSize(titleSize);
    button->setTitleColor(ColorRgb::WHITE);
    return button;
}

void ChoiceRow::highlightOnly(Button* clicked, int firstTag, int count) {
    if (clicked == nullptr) return;
    if (SceneNode* row = clicked->getParent()) {
        for (int i = 0; i < count; ++i) {
            // First tag 10 and count 3 cover tags 10, 11 and 12. A missing tag or a child that is
            // not a Button gives null in the cast and is skipped.
            if (auto* sibling = dynamic_cast<Button*>(row->getChildByTag(firstTag + i))) sibling->setHighlighted(false);
        }
    }
    // Must follow the loop, which also clears the clicked button when its tag is in the range.
    clicked->setHighlighted(true);
}
