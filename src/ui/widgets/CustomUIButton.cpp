/*
 * A button that can hold an inner picture button with a fitted title, a delete button and one user
 * object. Clicks on the inner button go to the callback given with it; clicks on the delete button
 * pass through deleteClicked to the stored target and selector. backgroundFrame_ gives the inner
 * button its place and width and limits the label scale, so it must hold the wanted frame before
 * those methods are called.
 */
#include "ui/widgets/CustomUIButton.h"

#include <algorithm>

#include "app/TessavonColor.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/LabelMetrics.h"
#include "engine/SceneDirector.h"
#include "engine/TextLabel.h"

namespace {

const char* const kDeleteImage = "Assets/image/tessavon/allWorlds/button/close.png";
const char* const kBleep = "Assets/audio/sounds/bleep.aac";

// Lets callers pass null for a picture, title or font name; it counts as an empty string.
std::string textOf(BoxedString* text) { return text ? text->text() : std::string(); }

}  // namespace

CustomUIButton* CustomUIButton::create(BoxedString* imageName) { return makeAutoreleased<CustomUIButton>(imageName); }

CustomUIButton::~CustomUIButton() {
    // Gives back the reference that setLocalUserData took.
    if (localUserData_) localUserData_->release();
}

bool CustomUIButton::init() { return Button::init(); }

bool CustomUIButton::init(BoxedString* imageName) {
    if (!Button::init(textOf(imageName), "", "", TextureType::LOCAL_FILE)) return false;
    setLocalUserData(nullptr);
    return true;
}

void CustomUIButton::setLocalUserData(RefCounted* data) {
    if (data == localUserData_) return;
    assignRetained(localUserData_, data);
}

void CustomUIButton::setBackgroundImageForState(BoxedString* imageName, BoxedString* title, BoxedString* fontFile,
                                                int fontSize, ClickCallback callback) {
    Button* inner = Button::create(textOf(imageName));
    if (inner == nullptr) return;
    const RectF& frame = backgroundFrame_;
    inner->setPosition(frame.origin);
    const SizeF own = inner->getContentSize();
    // Only the frame's width decides the scale, and the height follows: a 100-wide picture in a
    // 200-wide frame gets scale 2.
    if (own.width > 0.0f) inner->setScale(frame.size.width / own.width);
    TextLabel* label = TextLabel::create(textOf(title), textOf(fontFile), static_cast<float>(fontSize));
    inner->addChild(label);
    // The label is a child of the inner button, so it is centred in the picture's unscaled size
    // and grows with the button's scale.
    label->setPosition(PointF(own.width / 2.0f, own.height / 2.0f));
    label->setTextColor(TessavonColor::whiteColor()->getColor4B());
    label->enableOutline(TessavonColor::blackColor()->getColor4B(), 1);
    const float labelWidth = label->getContentSize().width;
    // Shrinks a title that is too wide and never enlarges one: a 150-wide label on a 100-wide
    // picture gets about 0.67.
    if (labelWidth > own.width && labelWidth > 0.0f) label->setScale(own.width / labelWidth);
    inner->onClick(std::move(callback));
    addChild(inner);
}

// Estimates the text width by counting each character as one font size wide, then fits it into 90%
// of the frame. Ten characters at size 30 make 300; a 200-wide frame gives 180 / 300 = 0.6. Five
// characters would give 1.2, which is cut to 1. Empty text or a font size of zero or less gives 1
// and avoids the division.
float CustomUIButton::computeLabelScale(TextLabel* label, int fontSize) {
    if (label == nullptr) return 1.0f;
    // Code points are counted rather than bytes, so a multi-byte UTF-8 character counts once.
    const int characters = static_cast<int>(LabelMetrics::codePointCount(label->getString()));
    const int extent = characters * fontSize;
    if (extent <= 0) return 1.0f;
    return std::min(backgroundFrame_.size.width * 0.9f / static_cast<float>(extent), 1.0f);
}

void CustomUIButton::addDeleteButtonWithCallBackTargetWithCallBackSelectorSize(RefCounted* target,
                                                                               SelectorObject selector, float size) {
    Button* close = Button::create(kDeleteImage);
    if (close == nullptr) return;
    const float width = close->getContentSize().width;
    if (width > 0.0f) close->setScale(SceneDirector::getInstance()->getWinSize().width / 20.0f / width);
    close->onClick([this](RefCounted* sender) { deleteClicked(sender); });
    close->setPosition(PointF(1.5f * size, 1.5f * size));
    close->setContentSize(SizeF(size, size));
    // One target and selector are kept per button and read at click time, so after a second call
    // the earlier delete button reports to the new target too.
    callBackTarget_ = target;
    callBackSelector_ = selector;
    addChild(close);
}

// The target receives this button as the sender, not the small delete button that was clicked.
// Without a target or selector nothing happens, not even the sound.
void CustomUIButton::deleteClicked(RefCounted*) {
    if (callBackTarget_ == nullptr || callBackSelector_ == nullptr) return;
    // The target may remove this button in response, so a reference is held until the call has
    // returned.
    RefPtr<CustomUIButton> keep(this);
    TessavonUtil::getSharedInstance()->playSound(BoxedString::create(kBleep));
    (callBackTarget_->*callBackSelector_)(this);
}
