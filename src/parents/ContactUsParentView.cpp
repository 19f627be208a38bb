/*
 * Builds the page's widgets as it enters the stage and answers taps on them. The background size
 * has to be handed over first, because the title's height is taken from it during entry. The title
 * comes before the subscription view, which is placed from the title's left end. The rate-us
 * button calls back through a selector on this page, while the privacy link has no handler
 * attached here and is hit-tested by the page's own touch method.
 */
#include "parents/ContactUsParentView.h"

#include "app/LocalizationSystem.h"
#include "app/TessavonColor.h"
#include "app/TessavonUtil.h"
#include "engine/Application.h"
#include "engine/BoxedString.h"
#include "engine/TextLabel.h"
#include "engine/Touch.h"
#include "parents/SupportAddresses.h"
#include "services/EventTracker.h"
#include "services/email/SubscribeMe.h"
#include "ui/FontUtil.h"
#include "ui/widgets/IconWithText.h"
#include "ui/widgets/LabelWithUnderline.h"

namespace {
const char* const kTitle = "Weekly Progress Reports";
// Only sizes the title: a language whose long form grows shrinks it.
const char* const kTitleLongForm = "Get weekly progress reports of every learner by email";
}  // namespace

ContactUsParentView* ContactUsParentView::create() { return makeAutoreleased<ContactUsParentView>(); }

ContactUsParentView::~ContactUsParentView() = default;

// Only stores the size; nothing is laid out until the page enters. A later call does not move a
// title that is already placed.
bool ContactUsParentView::initWithBackgroundContentSize(const SizeF& size) {
    size_ = size;
    return true;
}

void ContactUsParentView::onEnter() {
    TessavonLayerBase::onEnter();
    setUserInteractionEnabled(true);
    EventTracker* tracker = EventTracker::defaultTracker();
    tracker->logAnalyticsEventWithCategoryWithActionWithLabel("Parent", "ContactUs", "Unknown");
    tracker->logMoveToStageWithInfoWithParameters("ContactUs", "", nullptr);
    const PointF titleLeft = addTitle();
    addRateUs();
    addSubscribeMeView(titleLeft);
    addPrivacyPolicy();
}

void ContactUsParentView::onExit() {
    TessavonLayerBase::onExit();
    setUserInteractionEnabled(false);
    for (int tag : {kOldSubscriptionTag, kSubscribeMeTag, kRateUsTag, kPrivacyPolicyTag}) removeChildByTag(tag, true);
}

// The font factor is measured on the long form, not on the text shown. With a window 600 high and
// a background 500 high, the title sits at y = 500 - 1.5 * 600 / 20 = 455.
PointF ContactUsParentView::addTitle() {
    const SizeF window = getSzWin();
    const float factor = LocalisedStringMultiplicationFactor(BoxedString::create(kTitleLongForm));
    TextLabel* label = TextLabel::create(getLocaleText(kTitle), FontUtil::headerFont()->text(),
                                         factor * static_cast<float>(FontUtil::largeFontSize()));
    label->setTextColor(ColorRgba::WHITE);
    label->setOpacity(255);
    label->setPosition(PointF(window.width / 2.0f, size_.height - 1.5f * window.height / 20.0f));
    addChild(label, 3);
    // The width depends on text and font size, so it is read once both are set. A 400 wide label
    // at x = 500 answers x = 300.
    return PointF(label->getPositionX() - label->getContentSize().width / 2.0f, label->getPositionY());
}

void ContactUsParentView::addRateUs() {
    const SizeF window = getSzWin();
    IconWithText* button = IconWithText::create()->init1(
        NSLocalizedString2("Rate Us!"), FontUtil::headerFont(), static_cast<float>(FontUtil::smallFontSize()),
        PointF(window.width / 2.0f, window.height / 3.0f), kRateUsTag, TessavonColor::whiteColor(),
        BoxedString::create("rating"), BoxedString::create("Assets/image/tessavon/allWorlds/button/%s.png"),
        PointF(0.0f, -window.height / 12.0f));
    button->setTouchSelectorTarget(this);
    button->setTouchToggleSelector(selector_object(ContactUsParentView::onRateUsButtonClickedIsTouchStarted));
    button->addToParentZ(this, 2);
}

void ContactUsParentView::onRateUsButtonClickedIsTouchStarted(RefCounted* pressed) {
    // Other touch phases are dropped, so one tap opens the dialog once.
    if (!IconWithText::isTouchStarted(pressed)) return;
    // Keeps the page alive until the method returns, even if a call below takes it off its parent.
    RefPtr<ContactUsParentView> keep(this);
    TessavonUtil::getSharedInstance()->playBleep();
    // The cast gives null both for no parent and for a parent of another type; the page then shows
    // the dialog itself.
    auto* area = dynamic_cast<TessavonLayerBase*>(getParent());
    (area ? area : this)->showStoreDialog(BoxedString::create("RateUsContactUsClicked"), true);
}

void ContactUsParentView::addSubscribeMeView(const PointF& titleLeft) {
    SubscribeMe* view = SubscribeMe::create();
    if (view == nullptr) return;
    // Aligned with the title's left end and a tenth of the window height below it: a title at y =
    // 455 in a 600 high window gives 395.
    view->initWithPosition(PointF(titleLeft.x, titleLeft.y - getSzWin().height / 10.0f));
    addChild(view, 3, kSubscribeMeTag);
}

void ContactUsParentView::addPrivacyPolicy() {
    LabelWithUnderline* link = LabelWithUnderline::buildLabelWithUnderline(NSLocalizedString2("Privacy Policy"));
    if (link == nullptr) return;
    const SizeF window = getSzWin();
    // In a 1000 x 600 window this is x = 200 - 66.7 = 133.3 and y = 200 - 50 = 150.
    link->setPosition(PointF(window.width / 5.0f - window.width / 15.0f, window.height / 3.0f - window.height / 12.0f));
    addChild(link, 0, kPrivacyPolicyTag);
}

bool ContactUsParentView::touchBeganWithEvent(Touch* touch, InputEvent*) {
    // If the link could not be created there is no child with this tag, the cast gives null and
    // the touch is claimed without further effect.
    auto* link = dynamic_cast<LabelWithUnderline*>(getChildByTag(kPrivacyPolicyTag));
    if (link != nullptr && touch != nullptr) {
        const SizeF size = link->getContentSize();
        const PointF at = link->getPosition();
        // A 200 x 40 link at (133, 150) takes taps from x 33 to 333 and y 130 to 190, though it
        // ends at 233 and 170. The link's position is in this page's space, so the touch is
        // converted to that space before the test.
        const RectF area(at.x - size.width / 2.0f, at.y - size.height / 2.0f, 1.5f * size.width, 1.5f * size.height);
        if (area.containsPoint(toNodeSpace(touch->getLocation()))) onPrivacyPolicyButtonClicked(link);
    }
    return true;
}

void ContactUsParentView::onPrivacyPolicyButtonClicked(RefCounted*) {
    TessavonUtil::getSharedInstance()->playBleep();
    if (Application* application = Application::getInstance()) application->openURL(SupportAddresses::kPrivacyPolicyPage);
}
