/*
 * Assembles a message box on top of the dimming layer that PopupDelegates provides. The longer
 * create runs the inherited init, which starts the fade-in and the touch handling, and then adds
 * button, label and base picture as direct children. The button's place and the base's size both
 * come from the label's content size, so a label must be fully set up before it is passed in. The
 * shorter create builds such a label and forwards it. The inherited touch handling later finds the
 * base and the message by their node names.
 */
#include "ui/popup/Popup.h"

#include "engine/BoxedString.h"
#include "engine/Button.h"
#include "engine/NineSliceSprite.h"
#include "engine/SceneDirector.h"
#include "engine/TextLabel.h"
#include "services/ServerSettings.h"
#include "ui/FontUtil.h"
#include "ui/popup/ImagePaths.h"

namespace UICustom {

namespace {

std::string popupFont() { return FontUtil::getMPLUSRounded1cExtraBold()->text(); }

SizeF windowSize() { return SceneDirector::getInstance()->getWinSize(); }

}  // namespace

Popup::~Popup() = default;

Popup* Popup::create(const std::string& title, const std::string&, const std::string& buttonText,
                     const std::string& url, Callback onButton, Callback onDismiss, TextLabel* label,
                     const ColorRgb& color) {
    auto* box = new Popup();
    // The box joins the autorelease pool only further down, so a failed init can still delete it
    // directly.
    if (!box->init()) {
        delete box;
        return nullptr;
    }
    const SizeF W = windowSize();
    box->setOnDismiss(std::move(onDismiss));
    const float labelHeight = label ? label->getContentSize().height : 0.0f;
    if (onButton) {
        if (Button* button = Button::create(IMAGEPATH::OK_BUTTON)) {
            button->setTitleText(buttonText);
            button->setTitleFontName(popupFont());
            button->setTitleFontSize(30.0f);
            // The handler holds a plain pointer: the button is a child of the box, and a counted
            // reference here would let the two keep each other alive.
            button->onClick([box, onButton](RefCounted*) {
                // Holds the box while onButton runs, since that callback may take it off its
                // parent and dismiss still needs it afterwards.
                RefPtr<Popup> keep(box);
                onButton();
                box->dismiss(true, false);
            });
            const float width = button->getContentSize().width;
            // Brings the button to 1/3.2 of the window width: in a 640-wide window a 100-wide
            // picture gets scale 2 and is drawn 200 wide. A picture of zero width keeps its scale,
            // which avoids a division by zero.
            if (width > 0.0f) button->setScale(W.width / 3.2f / width);
            box->addChild(button, 2);
            // Keeps the button's centre just inside the lower edge of the base, which is 1.1 times
            // the label's height. For a label 220 high the base ends 121 below the window middle
            // and the button sits 100 below it. Without a label the button is in the middle.
            button->setPosition(PointF(W.width / 2.0f, W.height / 2.0f - labelHeight / 2.2f));
        }
    }
    // The explicit orders 2 and 3 keep button and label in front of the base, which initBg adds
    // later with the default order.
    if (label) box->addChild(label, 3);
    box->initBg(label ? label->getContentSize() : SizeF(), title, color);
    box->autorelease();
    box->setOnClickURL(url);
    return box;
}

Popup* Popup::create(const std::string& title, const std::string& message, const std::string& buttonText,
                     const std::string& url, Callback onButton, Callback onDismiss) {
    const SizeF W = windowSize();
    const float size = ServerSettings::sharedInstance()->isTablet() ? 18.0f : 14.999999f;
    TextLabel* label = TextLabel::create(message, popupFont(), size);
    label->setPosition(PointF(W.width / 2.0f, W.height / 2.0f - 25.0f));
    label->setAlignment(TextLabel::HAlign::LEFT, TextLabel::VAlign::CENTER);
    label->setTextColor(ColorRgba::BLACK);
    // The wrapping size has to be set before the other create measures the label, because base,
    // inner panel and button all follow from that measurement.
    label->setDimensions(W.width / 1.2f, W.height / 1.2f);
    label->setName(IMAGEPATH::MESSAGE);
    return create(title, message, buttonText, url, std::move(onButton), std::move(onDismiss), label,
                  ColorRgb(210, 210, 210));
}

Popup* Popup::createAsConfirmDialogue(const std::string& title, const std::string& message,
                                      const std::string& buttonText, const std::string& url, Callback onButton,
                                      Callback onDismiss) {
    return create(title, message, buttonText, url, std::move(onButton), std::move(onDismiss));
}

void Popup::initBg(const SizeF& labelSize, const std::string& title, const ColorRgb& color) {
    const SizeF W = windowSize();
    NineSliceSprite* base = NineSliceSprite::create(IMAGEPATH::BACKGROUND_IMAGE);
    // Without the base picture the box has no title and no node for onTouch to test against, so a
    // tap outside closes nothing; the button still does.
    if (base == nullptr) return;
    addChild(base);
    base->setName(IMAGEPATH::BACKGROUND);
    base->setPosition(PointF(W.width / 2.0f, W.height / 2.0f));
    base->setContentSize(labelSize * 1.1f);
    const SizeF baseSize = base->getContentSize();
    if (NineSliceSprite* inner = NineSliceSprite::create(IMAGEPATH::BACKGROUND_IMAGE)) {
        base->addChild(inner);
        inner->setColor(color);
        inner->setAnchorPoint(PointF());
        inner->setPosition(PointF(12.5f, 12.5f));
        // Leaves a margin of 12.5 at the left, right and bottom and 87.5 at the top for the title.
        // A 400 x 300 base gives a 375 x 200 panel reaching up to 212.5, with the title centred at
        // 250.
        inner->setContentSize(SizeF(baseSize.width - 25.0f, baseSize.height - 100.0f));
    }
    TextLabel* heading = TextLabel::create(title, popupFont(), 30.0f);
    base->addChild(heading);
    heading->setPosition(PointF(baseSize.width / 2.0f, baseSize.height - 50.0f));
    heading->setTextColor(ColorRgba::BLACK);
    heading->enableOutline(ColorRgba::WHITE, 1);
    heading->enableShadow(ColorRgba::WHITE, SizeF(0.0f, -1.0f), 0);
}

}  // namespace UICustom
