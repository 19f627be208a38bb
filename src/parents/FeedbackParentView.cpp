/*
 * Shows how to reach support and offers a button that puts the device details in an alert.
 * Entering the page builds the title and then the button, whose height comes from the background
 * size, so that size must be set beforehand. The alert and the mail link draw on the same details
 * method, and the mail text is percent-encoded before it goes into the link.
 */
#include "parents/FeedbackParentView.h"

#include <algorithm>

#include "app/AppDetails.h"
#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/PersonalDataMask.h"
#include "app/TessavonColor.h"
#include "engine/Application.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "parents/SupportAddresses.h"
#include "services/EventTracker.h"
#include "ui/FontUtil.h"
#include "ui/NativeAlert.h"
#include "ui/widgets/IconWithText.h"

namespace {
const char* const kMailIntroduction = "Please describe the issue in detail, screenshots will help";
// Separates the introduction from the device details; encoded, it reads %0a%0a%0a%0a%20.
const char* const kMailGap = "\n\n\n\n ";
}  // namespace

FeedbackParentView* FeedbackParentView::create() { return makeAutoreleased<FeedbackParentView>(); }

FeedbackParentView::~FeedbackParentView() = default;

// Keeps the size for the button's placement on entering; the title is placed from the window
// alone.
bool FeedbackParentView::initWithBackgroundContentSize(const SizeF& size) {
    size_ = size;
    return true;
}

void FeedbackParentView::onEnter() {
    TessavonLayerBase::onEnter();
    setUserInteractionEnabled(true);
    EventTracker* tracker = EventTracker::defaultTracker();
    tracker->logAnalyticsEventWithCategoryWithActionWithLabel("Parent", "Feedback", "Unknown");
    tracker->logMoveToStageWithInfoWithParameters("Feedback", "", nullptr);
    addTitle();
    addButtons();
}

void FeedbackParentView::addTitle() {
    const SizeF window = getSzWin();
    // The whole sentence, address included, is the text's key.
    const std::string sentence = std::string("For Support, Email us at ") + SupportAddresses::kSupportEmail +
                                 ". Copy device details below and include them in your email";
    TextLabel* label = TextLabel::create(getLocaleText(sentence), FontUtil::headerFont()->text(),
                                         static_cast<float>(FontUtil::mediumFontSize()));
    label->setTextColor(ColorRgba::WHITE);
    label->setOpacity(255);
    label->setDimensions(0.9f * window.width, 200.0f);
    label->setPosition(PointF(window.width / 2.0f, 6.0f * window.height / 10.0f));
    addChild(label, 3);
}

void FeedbackParentView::addButtons() {
    addButtonWithImageWithSelectorXMargin("Copy device info", "button3",
                                          selector_object(FeedbackParentView::onCopyToClipboardIsTouchStarted), 0.0f);
}

IconWithText* FeedbackParentView::addButtonWithImageWithSelectorXMargin(const std::string& text,
                                                                       const std::string& image,
                                                                       SelectorObject selector, float xMargin) {
    const SizeF window = getSzWin();
    BoxedString* key = BoxedString::create(text);
    // Long translations shrink the text, but not below 0.8 of the medium size. The product is then
    // cut to a whole number: 0.9 * 25 = 22.5 becomes 22.
    const float factor = std::max(LocalisedStringMultiplicationFactor(key), 0.8f);
    const float fontSize = static_cast<float>(static_cast<int>(factor * static_cast<float>(FontUtil::mediumFontSize())));
    // The margin counts in thirds of the window width from the centre: 0 is the middle, and 1 in a
    // 1000 wide window gives x = 833.3. With a 500 high background and a 600 high window, y = 500
    // - 360 = 140.
    const PointF at(window.width / 2.0f + window.width * xMargin / 3.0f, size_.height - 6.0f * window.height / 10.0f);
    IconWithText* button = IconWithText::create()->init2(NSLocalizedString2(key), FontUtil::buttonFont(), fontSize, at,
                                                         kButtonTag, TessavonColor::whiteColor(),
                                                         BoxedString::create(image), BoxedString::create("%s.png"));
    Sprite* icon = button->getIconSprite();
    const float iconWidth = icon ? icon->getContentSize().width : 0.0f;
    // Scales the icon to a quarter of the window width: a 500 wide icon in a 1000 wide window gets
    // 0.5. A missing or zero-width icon keeps scale 1, which avoids dividing by zero.
    button->updateIconScaleAndLabelScale(iconWidth > 0.0f ? window.width / 4.0f / iconWidth : 1.0f, 1.0f);
    if (TextLabel* label = button->getLabel()) label->enableOutline(ColorRgba::BLACK, 1);
    button->setTouchSelectorTarget(this);
    button->setTouchToggleSelector(selector);
    button->addToParentZ(this, 2);
    return button;
}

// The caller receives the details unchanged, while the log line gets them only after they pass
// through the mask. Empty details are answered without logging.
std::string FeedbackParentView::getDeviceDetails() {
    const std::string details = AppDetails::get();
    if (details.empty()) return std::string();
    CLSLOG("Device info: %s", PersonalDataMask::name(details).c_str());
    return details;
}

void FeedbackParentView::onCopyToClipboardIsTouchStarted(RefCounted* pressed) {
    if (!IconWithText::isTouchStarted(pressed)) return;
    const std::string details = getDeviceDetails();
    // Nothing here reaches the device's clipboard: the alert shows the
    // details for the parent to copy by hand.
    NativeAlert::show(getLocaleText("Device info"),
                      details.empty() ? getLocaleText("No device details are available") : details,
                      getLocaleText("Ok"));
}

void FeedbackParentView::onWriteToUsIsTouchStarted(RefCounted* pressed) {
    auto* value = dynamic_cast<BoxedInteger*>(pressed);
    // Null, an object of another type, zero and negative values all end here without opening the
    // mail link.
    if (value == nullptr || value->getValue() <= 0) return;
    if (Application* application = Application::getInstance()) application->openURL(mailToSupport(getDeviceDetails()));
}

// Works byte by byte, so a character stored in several bytes becomes several escapes: the UTF-8
// bytes C3 A9 give %c3%a9.
std::string FeedbackParentView::percentEncoded(const std::string& text) {
    static const char* const kHex = "0123456789abcdef";
    std::string encoded;
    for (const char c : text) {
        // A plain char may be signed, and a byte above 0x7F would then give a negative index into
        // the digit table.
        const auto byte = static_cast<unsigned char>(c);
        // Explicit ranges keep the outcome independent of the locale.
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            // The high four bits come first, then the low four: a space, 0x20, becomes %20.
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

std::string FeedbackParentView::mailToSupport(const std::string& deviceDetails) {
    // Only the body's value is encoded, not the link's own separators. Left raw, an & in the
    // details would start another field and a # would cut the body short. Empty details leave just
    // the introduction and the gap.
    const std::string body = percentEncoded(kMailIntroduction) + percentEncoded(kMailGap) + percentEncoded(deviceDetails);
    return std::string("mailto:") + SupportAddresses::kSupportEmail + "?subject=&body=" + body;
}
