/*
 * Holds the data of one tab and works out the name of its selected image on request. The long init
 * goes through the setters, so reference counts are handled in one place, and returns the object
 * itself so that it can follow create directly.
 */
#include "ui/widgets/TabDetail.h"

#include <string>

#include "engine/BoxedString.h"

TabDetail* TabDetail::create() { return makeAutoreleased<TabDetail>(); }

TabDetail::~TabDetail() {
    if (normalImage_) normalImage_->release();
    if (text_) text_->release();
    if (target_) target_->release();
}

void TabDetail::setNormalImage(BoxedString* image) { assignRetained(normalImage_, image); }
void TabDetail::setText(BoxedString* text) { assignRetained(text_, text); }
// The target is retained, so it stays alive for as long as this tab refers to it.
void TabDetail::setTarget(RefCounted* target) { assignRetained(target_, target); }

TabDetail* TabDetail::initWithNormalImageWithTextWithMarginWithSelectedTopMarginWithTargetWithTouchSelector(
    BoxedString* normalImage, BoxedString* text, float margin, float selectedTopMargin, RefCounted* target,
    SelectorObject selector) {
    setNormalImage(normalImage);
    setText(text);
    setMargin(margin);
    setSelectedTopMargin(selectedTopMargin);
    setTarget(target);
    setTouchSelector(selector);
    return this;
}

BoxedString* TabDetail::getSelectedImage() {
    std::string name = normalImage_ ? normalImage_->text() : std::string();
    static const std::string from = ".png";
    static const std::string to = "-selected.png";
    // The search resumes behind the inserted text, which itself contains ".png" and would
    // otherwise match for ever. "tab.png" becomes "tab-selected.png" and the next search starts at
    // 3 + 13 = 16, its end.
    for (std::size_t at = name.find(from); at != std::string::npos; at = name.find(from, at + to.size())) {
        name.replace(at, from.size(), to);
    }
    return BoxedString::create(name);
}
