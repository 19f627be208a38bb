/*
 * Builds a full-screen page around a SubscribeMe view and passes its outcome on to a target
 * object. The strategy is set before init, which reads it for the gate flag and header text, while
 * its button text has to wait for onEnter. The view calls its handlers on its parent, which is
 * this layer, and both the subscribed and the skipped path end in onDone. Leaving the scene drops
 * the target and the strategy, so they must be set again before the page is reused.
 */
#include "services/onboarding/EmailCaptureLayer.h"

#include <algorithm>
#include <new>

#include "app/LocalizationSystem.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "services/EventTracker.h"
#include "services/email/SubscribeMe.h"
#include "services/onboarding/EmailCaptureStrategy.h"
#include "ui/FontUtil.h"
#include "ui/widgets/IconWithText.h"

namespace {
const char* const kPrivacyNote =
    "*tessavon is a signatory of the Student Privacy Pledge. We will not publish, share, sell or spam your email "
    "address.";

TextLabel* latoBlackLabel(const std::string& text, float size) {
    return TextLabel::create(text, FontUtil::latoBlackFont()->text(),
                             static_cast<float>(static_cast<int>(FontUtil::equivalentFontSizeForDevice(size))));
}
}  // namespace

EmailCaptureLayer* EmailCaptureLayer::create(EmailCaptureStrategy* strategy) {
    auto* layer = new (std::nothrow) EmailCaptureLayer();
    if (layer == nullptr) return nullptr;
    // Has to precede init; otherwise the header would stay empty and the gate would be required
    // whatever the strategy says.
    layer->setStrategy(strategy);
    if (!layer->init()) {
        // The layer is not in the autorelease pool yet, so it is deleted directly; its destructor
        // gives back the strategy reference.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

EmailCaptureLayer::~EmailCaptureLayer() {
    if (onDoneTarget_) onDoneTarget_->release();
    if (strategy_) strategy_->release();
}

// Takes a reference to the new target and gives up the old one; null just drops it.
void EmailCaptureLayer::setOnDoneTarget(RefCounted* target) { assignRetained(onDoneTarget_, target); }
void EmailCaptureLayer::setStrategy(EmailCaptureStrategy* strategy) { assignRetained(strategy_, strategy); }

bool EmailCaptureLayer::init() {
    if (!TessavonLayerBase::init()) return false;
    setupBackground();
    const SizeF window = getSzWin();
    // Starts empty. onInitializeHeader finds it by tag and fills it in, so it must be added before
    // that call.
    TextLabel* header = latoBlackLabel("", 20.0f);
    header->setPosition(PointF(0.5f * window.width, 0.9f * window.height));
    addChild(header, 3, kHeaderTag);
    TextLabel* privacy = latoBlackLabel(getLocaleText(kPrivacyNote), 15.0f);
    privacy->setPosition(PointF(0.5f * window.width, 0.25f * window.height));
    addChild(privacy, 3, kPrivacyTag);
    setUserInteractionEnabled(true);
    onInitializeHeader();
    return true;
}

void EmailCaptureLayer::setupBackground() {
    Sprite* background = TessavonUtil::getSharedInstance()->getFrostedBackgroundSprite();
    if (background == nullptr) return;
    const SizeF window = getSzWin();
    const SizeF size = background->getContentSize();
    if (size.width > 0.0f && size.height > 0.0f) {
        // The larger ratio makes the image cover the window. For a 1200 by 900 window and a 600 by
        // 600 image the ratios are 2 and 1.5; scale 2 fills the width and lets the height run
        // over.
        background->setScale(std::max(window.width / size.width, window.height / size.height));
    }
    setBackground(background);
    // Lets the method run again without stacking backgrounds.
    removeChildByTag(kBackgroundTag, true);
    background->setPosition(PointF(window.width / 2.0f, window.height / 2.0f));
    addChild(background, 1, kBackgroundTag);
}

void EmailCaptureLayer::addSubscribeMe() {
    SubscribeMe* view = SubscribeMe::create();
    if (view == nullptr) return;
    const SizeF window = getSzWin();
    view->initWithPosition(PointF(window.width / 10.0f, window.height * 0.83f));
    view->setSubscribeHandler(selector_void(EmailCaptureLayer::onSubscribed));
    view->setSkipHandler(selector_void(EmailCaptureLayer::onSkipped));
    // Without a strategy the gate is required.
    view->setRequireParentalGate(strategy_ == nullptr || strategy_->isParentalGateRequired());
    addChild(view, 2, kSubscribeMeTag);
}

void EmailCaptureLayer::onInitializeHeader() {
    addSubscribeMe();
    auto* header = getChildByTagAs<TextLabel>(kHeaderTag);
    // The purpose text serves as a localisation key. Without a strategy the header stays blank.
    if (header != nullptr && strategy_ != nullptr) header->setString(NSLocalizedString2(strategy_->getPurposeText())->text());
}

void EmailCaptureLayer::onEnter() {
    TessavonLayerBase::onEnter();
    auto* view = getChildByTagAs<SubscribeMe>(kSubscribeMeTag);
    // Looked up after the base onEnter because SubscribeMe creates its button in its own onEnter;
    // during init there is none. The strategy's text is set as given, without localisation.
    IconWithText* button = view ? view->getSubscribeButton() : nullptr;
    const std::string text = strategy_ ? strategy_->getSubscribeButtonText() : std::string();
    if (button != nullptr && !text.empty()) {
        if (TextLabel* label = button->getLabel()) label->setString(text);
    }
}

void EmailCaptureLayer::onExit() {
    TessavonLayerBase::onExit();
    // A delayed onDone that fires after this finds no target and does nothing.
    setOnDoneTarget(nullptr);
    setStrategy(nullptr);
}

void EmailCaptureLayer::onSubscribed() {
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel("Parent",
                                                                                     "EmailReportSubscribedFlow2", "");
    // This delay is shorter than the half second the view waits before its new layout, so the
    // target is told first.
    performSelectorWithObjectAfterDelay(selector_void(EmailCaptureLayer::onDone), kDoneDelaySeconds);
}

void EmailCaptureLayer::onSkipped() {
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel("Parent", "EmailReportSkipped",
                                                                                     "");
    onDone();
}

void EmailCaptureLayer::onDone() {
    if (onDoneTarget_ == nullptr || onDoneSelector_ == nullptr) return;
    // The selector may close this page, and onExit then drops onDoneTarget_ in the middle of the
    // call; the extra reference keeps the target alive until it returns.
    RefPtr<RefCounted> target(onDoneTarget_);
    (target.get()->*onDoneSelector_)();
}
