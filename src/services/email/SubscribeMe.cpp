/*
 * Runs the form where a parent enters or withdraws the address for progress reports. onEnter
 * creates a container node, then switchControls reads the parent account and builds either the
 * entry or the subscribed controls. A button press passes through its toggle to subscribeUser or
 * unsubscribeUser, which update the stored address and schedule switchControls again, so the
 * layout follows the account instead of being patched in place. Controls are looked up by tag and
 * not held in members, so a lookup gives null while the other state is showing. The position must
 * be set before onEnter, which reads it.
 */
#include "services/email/SubscribeMe.h"

#include <regex>

#include "app/AnalyticsConstants.h"
#include "app/AppConfiguration.h"
#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/PersonalDataMask.h"
#include "app/Session.h"
#include "app/SessionKeys.h"
#include "app/TessavonColor.h"
#include "app/TessavonUtil.h"
#include "data/FacadeFactory.h"
#include "data/facades/UserFacade.h"
#include "data/models/UserModel.h"
#include "engine/BoxedString.h"
#include "engine/ControlSwitch.h"
#include "engine/NineSliceSprite.h"
#include "engine/NotificationHub.h"
#include "engine/RefDictionary.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/Touch.h"
#include "levels/AsciiLetters.h"
#include "screens/gate/NumericParentalGateScene.h"
#include "services/EventTracker.h"
#include "services/ServerSettings.h"
#include "services/analytics/Listener.h"
#include "services/email/EmailSubscription.h"
#include "services/email/EmailSubscriptions.h"
#include "ui/FontUtil.h"
#include "ui/NativeAlert.h"
#include "ui/widgets/CustomUIEditBox.h"
#include "ui/widgets/IconWithText.h"
#include "ui/widgets/LabelWithUnderline.h"

namespace {

const char* const kGateName = "parentalGateForContactUs";
const char* const kEditBoxImage = "Assets/image/tessavon/controls/patch9_1.png";
const char* const kButtonIcon = "student-Button";
const char* const kButtonIconPath = "Assets/image/tessavon/report/%s.png";
const char* const kParent = "Parent";
const char* const kUnknown = "Unknown";
const char* const kEmailAdded = "EmailAdded";
const char* const kEmailProperty = "Email";
const float kButtonIconOpacity = 0.7058824f;
const float kKeyboardDelaySeconds = 0.5f;
const float kLayoutAfterSubscribingSeconds = 0.5f;
const float kLayoutAfterUnsubscribingSeconds = 1.0f;

TessavonUtil* util() { return TessavonUtil::getSharedInstance(); }

void logParentEvent(const char* action) {
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(kParent, action, kUnknown);
}

// Title and message are untranslated keys that get localised here, so callers must not pass text
// that has already been translated.
void alert(const std::string& title, const std::string& message) {
    NativeAlert::show(getLocaleText(title), getLocaleText(message), getLocaleText("Ok"));
}

// The session's list holds the subscription too, so the stored text follows
// the parent account.
void storeSubscription(const std::string& email, bool withOffers) {
    Session* session = Session::getSharedInstance();
    EmailSubscriptions* subscriptions = session->getEmailSubscriptions();
    // A session without a list gets a new one, so the first subscription takes the same path as
    // later ones. The entry is added before the list is encoded, otherwise the stored copy would
    // lack it.
    if (subscriptions == nullptr) subscriptions = EmailSubscriptions::create(nullptr);
    EmailSubscription* subscription = EmailSubscription::create(nullptr);
    subscription->initWithEmailAndOffers(BoxedString::create(email), withOffers);
    subscriptions->addSubscription(subscription);
    session->setJSONEncodedValueKey(subscriptions, SessionKeys::kEmailSubscriptions);
    session->subscribeUserWithOffers(BoxedString::create(email), withOffers);
}

void removeSubscription() {
    Session* session = Session::getSharedInstance();
    // Without a list there is nothing to empty or write back, but the session's own removal below
    // still runs.
    if (EmailSubscriptions* subscriptions = session->getEmailSubscriptions()) {
        subscriptions->removeSubscriptions();
        session->setJSONEncodedValueKey(subscriptions, SessionKeys::kEmailSubscriptions);
    }
    session->removeEmailSubscriptions();
}

}  // namespace

SubscribeMe* SubscribeMe::create() { return makeAutoreleased<SubscribeMe>(); }

SubscribeMe::~SubscribeMe() {
    // Balances the reference that setCustomButtonText takes through assignRetained.
    if (customButtonText_) customButtonText_->release();
}

bool SubscribeMe::isValidEmail(const std::string& text) {
    // Built once, on the first call. The pattern wants dot-separated runs before the @, and a
    // domain whose last part is two to four letters: an ending of .com passes, .museum with six
    // letters fails, and so does a domain without a dot or a local part with two dots in a row.
    static const std::regex kEmail(
        "^[_A-Za-z0-9-+]+(\\.[_A-Za-z0-9-+]+)*@[A-Za-z0-9-+]+(\\.[A-Za-z0-9-+]+)*(\\.[A-Za-z]{2,4})$",
        std::regex::ECMAScript);
    // This test has to stay ahead of the match: 254 characters still reach the matcher, 255 do
    // not.
    if (text.size() > kLongestAddress) return false;
    return std::regex_match(lowerAsciiLetters(text), kEmail);
}

void SubscribeMe::setCustomButtonText(BoxedString* text) { assignRetained(customButtonText_, text); }

// Only records the point. Called after onEnter, it would leave the container where it is, while
// buttons built by later layouts would use the new position.
bool SubscribeMe::initWithPosition(const PointF& position) {
    position_ = position;
    return true;
}

void SubscribeMe::editBoxReturn(EditBox*) {}

void SubscribeMe::callOnSubscribedCallBackIfNeeded() { callOnParent(subscribeHandler_); }

// The handler is a member pointer invoked on the parent node, so it must come from the parent's
// class. A missing handler or parent makes this a no-op.
void SubscribeMe::callOnParent(SelectorVoid handler) {
    SceneNode* parent = getParent();
    if (handler == nullptr || parent == nullptr) return;
    // The handler may take the parent out of the scene; this reference keeps it alive until the
    // call returns.
    RefPtr<SceneNode> keep(parent);
    (parent->*handler)();
}

void SubscribeMe::setParentTouches(bool enabled) {
    setUserInteractionEnabled(enabled);
    // A parent that is not a TessavonLayerBase is left alone; only this view's own touches change
    // then.
    if (auto* layer = dynamic_cast<TessavonLayerBase*>(getParent())) layer->setUserInteractionEnabled(enabled);
}

// Both outcomes of the gate end here, undoing the setParentTouches(false) made before it was
// shown.
void SubscribeMe::onParentGateFinished(BaseParentalGateScene*) { setParentTouches(true); }

// ---- life cycle

void SubscribeMe::onEnter() {
    TessavonLayerBase::onEnter();
    setUserInteractionEnabled(true);
    const SizeF window = getSzWin();
    const float w = window.width;
    const float h = window.height;
    SceneNode* container = SceneNode::create();
    // The container sits slightly left of and below the given point. In a 1200 by 960 window with
    // the position at (120, 800), it lands at (96, 780) and measures 720 by 320.
    container->setPosition(PointF(position_.x - w / 50.0f, position_.y - h / 48.0f));
    container->setContentSize(SizeF(w * 1.8f / 3.0f, h / 3.0f));
    // Must come before switchControls, which finds the container by this tag and returns without
    // building anything if it is absent.
    addChild(container, 0, kContainerTag);
    switchControls();
}

void SubscribeMe::onExit() {
    TessavonLayerBase::onExit();
    NotificationHub::getInstance()->removeAllObservers(this);
    setUserInteractionEnabled(false);
}

bool SubscribeMe::touchBeganWithEvent(Touch* touch, InputEvent* event) {
    auto* maybeLater = dynamic_cast<LabelWithUnderline*>(getChildByTag(kMaybeLaterTag));
    if (maybeLater != nullptr && touch != nullptr) {
        const SizeF size = maybeLater->getContentSize();
        const PointF at = maybeLater->getPosition();
        // The area is centred on the label's position. A label of 100 by 20 at (900, 700) gives a
        // rectangle starting at (750, 670), 300 wide and 60 high.
        const RectF area(at.x - 1.5f * size.width, at.y - 1.5f * size.height, 3.0f * size.width, 3.0f * size.height);
        if (area.containsPoint(toNodeSpace(touch->getLocation()))) {
            // Skipping happens as the touch begins, and returning true claims the touch. Touches
            // elsewhere, and a null touch, go to the base class.
            callOnParent(skipHandler_);
            return true;
        }
    }
    return TessavonLayerBase::touchBeganWithEvent(touch, event);
}

// ---- layout

CustomUIEditBox* SubscribeMe::getEmailEditBox() {
    SceneNode* container = getChildByTag(kContainerTag);
    // The edit box and the address label share kEmailTag, so it is the typed lookup that tells
    // them apart.
    return container ? container->getChildByTagAs<CustomUIEditBox>(kEmailTag) : nullptr;
}

IconWithText* SubscribeMe::getSubscribeButton() { return getChildByTagAs<IconWithText>(kSubscribeButtonTag); }

// Can be called repeatedly: the old controls are removed by tag before new ones are added, so
// layouts do not pile up. With no user facade the entry form is shown.
void SubscribeMe::switchControls() {
    UserFacade* users = FacadeFactory::getSharedUserFacadeInstance();
    // Laying out can have a side effect: a device without a parent account gets one here.
    UserModel* parent = users ? users->createParentIfNoneExists() : nullptr;
    SceneNode* container = getChildByTag(kContainerTag);
    if (container == nullptr) return;
    container->removeChildByTag(kEmailTag, true);
    container->removeChildByTag(kOffersRowTag, true);
    removeChildByTag(kSubscribeButtonTag, true);
    removeChildByTag(kSendReportButtonTag, true);
    if (parent != nullptr && parent->hasValidEmail()) {
        addEmailLabel(container, parent->getEmail()->text());
        addSubscribeMeButtonSel(getLocaleText("Unsubscribe"), selector_object(SubscribeMe::onUnsubscribeIsTouchStarted));
        if (subscribeHandler_ == nullptr) addSendEmailReportButton();
        return;
    }
    addEmailEditBox(container);
    // Custom text is shown exactly as set; only the default is localised.
    const std::string buttonText = customButtonText_ ? customButtonText_->text() : getLocaleText("Get Reports");
    addSubscribeMeButtonSel(buttonText, selector_object(SubscribeMe::onSubscribeIsTouchStarted));
    addOffersRow(container);
}

void SubscribeMe::addEmailLabel(SceneNode* container, const std::string& email) {
    const std::string text = getLocaleText("Email:") + "  <" + email + ">";
    TextLabel* label =
        TextLabel::create(text, FontUtil::headerFont()->text(), static_cast<float>(FontUtil::mediumFontSize()));
    label->setTextColor(ColorRgba::WHITE);
    label->setAnchorPoint(PointF(0.0f, 0.5f));
    label->setPosition(PointF());
    container->addChild(label, 0, kEmailTag);
}

void SubscribeMe::addEmailEditBox(SceneNode* container) {
    const SizeF window = getSzWin();
    CustomUIEditBox* field = CustomUIEditBox::create(SizeF(window.width * 2.2f / 4.0f, window.height / 12.0f),
                                                     NineSliceSprite::create(kEditBoxImage), nullptr, nullptr);
    // Returning here also skips the delayed keyboard request below, as there would be no field to
    // open it for.
    if (field == nullptr) return;
    field->setAnchorPoint(PointF(0.0f, 0.5f));
    field->setInputMode(EditBox::InputMode::EMAIL_ADDRESS);
    field->setInputFlag(EditBox::InputFlag::SENSITIVE);
    field->setDelegate(this);
    field->setPlaceHolder(getLocaleText("Email Address"));
    field->setColor(ColorRgb::WHITE);
    field->setFontColor(ColorRgb::BLACK);
    const float fontSize = static_cast<float>(util()->unitToFontSize(0.25f));
    field->setPlaceholderFontSize(fontSize);
    field->setFontSize(fontSize);
    container->addChild(field, 0, kEmailTag);
    // showKeyboard looks the field up again when the delay ends, so a layout that has meanwhile
    // switched to the address label simply opens no keyboard.
    performSelectorWithObjectAfterDelay(selector_void(SubscribeMe::showKeyboard), kKeyboardDelaySeconds);
}

void SubscribeMe::showKeyboard() {
    if (CustomUIEditBox* field = getEmailEditBox()) field->openKeyboard();
}

ControlSwitch* SubscribeMe::getOffersSwitch() {
    ControlSwitch* offers = util()->createControlSwitch();
    if (offers == nullptr) return nullptr;
    const float w = getSzWin().width;
    // Puts the switch at 0.55 of the window width, just past the row's text, which takes up half
    // the window.
    offers->setPosition(PointF(w * 1.1f * 0.5f, 0.0f));
    offers->setTag(kOffersSwitchTag);
    // The switch starts on, so a parent who leaves it alone subscribes with offers.
    offers->setOn(true, false);
    const float width = offers->getContentSize().width;
    const float shown = util()->isTablet() ? w / 20.0f : w / 12.0f;
    // Scales to a share of the window and not to a fixed size. At a window width of 1200 a phone
    // shows the switch 100 wide, so one measuring 50 gets scale 2; a tablet shows it 60 wide. A
    // width of zero keeps the scale it has, avoiding a division by zero.
    if (width > 0.0f) offers->setScale(shown / width);
    return offers;
}

void SubscribeMe::addOffersRow(SceneNode* container) {
    const SizeF window = getSzWin();
    const float w = window.width;
    const float h = window.height;
    SceneNode* row = SceneNode::create();
    row->setPosition(PointF(0.0f, -h / 8.0f));
    row->setContentSize(SizeF(w, h / 5.0f));
    TextLabel* text = TextLabel::create(getLocaleText("Get info on new products, learning activities, free stuff and more"),
                                        FontUtil::headerFont()->text(),
                                        static_cast<float>(FontUtil::smallFontSize()) * 0.83f);
    text->setDimensions(w * 0.5f, 0.0f);
    text->setTextColor(ColorRgba::WHITE);
    text->setAnchorPoint(PointF(0.0f, 0.5f));
    text->setPosition(PointF());
    row->addChild(text);
    if (ControlSwitch* offers = getOffersSwitch()) row->addChild(offers, 0, kOffersSwitchTag);
    container->addChild(row, 0, kOffersRowTag);
    // "Maybe Later" belongs to the entry form and appears only if there is a handler for it to
    // call.
    if (skipHandler_ != nullptr) addMaybeLater();
}

void SubscribeMe::addMaybeLater() {
    // switchControls does not remove this tag, so an earlier label is replaced here.
    removeChildByTag(kMaybeLaterTag, true);
    const SizeF window = getSzWin();
    LabelWithUnderline* maybeLater = LabelWithUnderline::buildLabelWithUnderline(NSLocalizedString2("Maybe Later"));
    if (maybeLater == nullptr) return;
    // The x is a share of the window, while the y follows the view's position, a sixth of the
    // window height below it: 160 at a height of 960. The label is a child of the view and not of
    // the container, which is where touchBeganWithEvent looks for it.
    maybeLater->setPosition(
        PointF(window.width * 0.75f, position_.y - window.height / 24.0f - window.height / 8.0f));
    addChild(maybeLater, 0, kMaybeLaterTag);
}

// Gives false when the row or switch is absent, as in the subscribed layout, so the choice must be
// read while the entry form is still up.
bool SubscribeMe::isOffersSwitchOn() {
    SceneNode* container = getChildByTag(kContainerTag);
    SceneNode* row = container ? container->getChildByTag(kOffersRowTag) : nullptr;
    auto* offers = row ? row->getChildByTagAs<ControlSwitch>(kOffersSwitchTag) : nullptr;
    return offers != nullptr && offers->isOn();
}

// ---- buttons

IconWithText* SubscribeMe::addSubscribeMeButtonSel(const std::string& text, SelectorObject selector) {
    const SizeF window = getSzWin();
    // The inner cast drops the fraction, giving a whole font size.
    const float fontSize = static_cast<float>(static_cast<int>(FontUtil::equivalentFontSizeForDevice(38.0f)));
    const PointF at(position_.x + window.width * 2.7f / 4.0f, position_.y - window.height / 48.0f);
    return addButton(text, fontSize, at, kSubscribeButtonTag, selector);
}

IconWithText* SubscribeMe::addSendEmailReportButton() {
    const SizeF window = getSzWin();
    BoxedString* key = BoxedString::create("Get Report Now!");
    const float fontSize = static_cast<float>(
        static_cast<int>(FontUtil::equivalentFontSizeForDevice(30.0f) * LocalisedStringMultiplicationFactor(key)));
    const PointF at(position_.x + window.width * 2.7f / 4.0f, position_.y - window.height / 5.0f);
    return addButton(getLocaleText("Get Report Now!"), fontSize, at, kSendReportButtonTag,
                     selector_object(SubscribeMe::onSendReportIsTouchStarted));
}

IconWithText* SubscribeMe::addButton(const std::string& text, float fontSize, const PointF& position, int tag,
                                     SelectorObject selector) {
    const float h = getSzWin().height;
    IconWithText* button = IconWithText::create()->init4(
        BoxedString::create(text), FontUtil::latoBlackFont(), fontSize, position, tag, TessavonColor::whiteColor(),
        TessavonColor::blackColor(), 1.0f, BoxedString::create(kButtonIcon), BoxedString::create(kButtonIconPath));
    Sprite* icon = button->getIconSprite();
    const SizeF iconSize = icon ? icon->getContentSize() : SizeF();
    // The icon is sized by window height. On a phone with a height of 850 it is shown 100 high, so
    // an image 200 high gets scale 0.5. A missing or empty icon keeps scale 1.
    const float iconScale = iconSize.height > 0.0f ? (util()->isTablet() ? h / 10.0f : h / 8.5f) / iconSize.height : 1.0f;
    TextLabel* label = button->getLabel();
    const float labelWidth = label ? label->getContentSize().width : 0.0f;
    // Fits the text to 90 percent of the icon's displayed width. An image 400 wide at scale 0.5
    // shows 200 wide, leaving 180 for the text, so a label 300 wide gets 0.6. Short labels are
    // enlarged by the same rule.
    const float labelScale = labelWidth > 0.0f && iconSize.width > 0.0f ? 0.9f * iconSize.width * iconScale / labelWidth
                                                                         : 1.0f;
    button->updateIconScaleAndLabelScale(iconScale, labelScale);
    // Only the icon is faded; the text stays opaque.
    button->updateIconOpacityAndLabelOpacity(kButtonIconOpacity, 1.0f);
    button->setTouchSelectorTarget(this);
    button->setTouchToggleSelector(selector);
    button->addToParentZ(this, 1);
    return button;
}

void SubscribeMe::onSubscribeIsTouchStarted(RefCounted* pressed) {
    // The toggle can report other touch phases too; acting on the start alone gives one action per
    // press.
    if (!IconWithText::isTouchStarted(pressed)) return;
    // Without the gate, subscribing calls the parent's handler before returning, and that handler
    // may remove this view. The reference keeps it alive until then.
    RefPtr<SubscribeMe> keep(this);
    util()->playBleep();
    subscribeUser(getEmailEditBox());
}

void SubscribeMe::onUnsubscribeIsTouchStarted(RefCounted* pressed) {
    if (!IconWithText::isTouchStarted(pressed)) return;
    RefPtr<SubscribeMe> keep(this);
    util()->playBleep();
    unsubscribeUser();
}

void SubscribeMe::onSendReportIsTouchStarted(RefCounted* pressed) {
    if (!IconWithText::isTouchStarted(pressed)) return;
    util()->playBleep();
    // The report itself is sent by the Java side and the server.
    if (EventTracker::defaultTracker()->isNetworkReachable()) {
        alert("Reports Sent!", "We have sent you the progress report, you should get it in a few minutes.");
        return;
    }
    logParentEvent("EmailSubscriptionSendReportsNowNoNetwork");
    alert("Unable to send reports!",
          "Cannot send reports when device is not connected to the network.  Please try again after network "
          "connectivity is restored.");
}

// ---- subscribing

bool SubscribeMe::subscribeUser(CustomUIEditBox* editBox) {
    // A null edit box counts as empty text, which fails validation, so the code further down can
    // use editBox without another null test.
    const std::string typed = editBox ? editBox->getText() : std::string();
    if (!isValidEmail(typed)) {
        alert("Invalid Email", "Please enter a valid email address");
        return false;
    }
    if (!requireParentalGate_) return actualSubscribeUser(typed);
    NumericParentalGateScene* gate = ServerSettings::sharedInstance()->buildDefaultParentalGate();
    Scene* scene = SceneDirector::getInstance()->getRunningScene();
    // Checked before the field is hidden and touches are turned off, so the form stays usable when
    // no gate can be shown.
    if (gate == nullptr || scene == nullptr) {
        CLSLOG("No parental gate to show: the address is not stored");
        return false;
    }
    // The field and its keyboard are put away while the gate covers the view; both callbacks show
    // the field again.
    editBox->setVisible(false);
    editBox->closeKeyboard();
    setParentTouches(false);
    // The callbacks hold references to the view and the field, so both outlive a removal from the
    // scene while the gate is open. The gate is captured as a plain pointer and only passed to
    // onParentGateFinished, which does not use it.
    RefPtr<SubscribeMe> self(this);
    RefPtr<CustomUIEditBox> field(editBox);
    gate->setupWithSuccessFailureOnBegin(
        BoxedString::create(kGateName),
        [self, field, gate](BoxedString*) {
            // The text is read from the field once the gate is passed. Storing runs first, so the
            // field is already emptied when it becomes visible again.
            self->actualSubscribeUser(field->getText());
            self->onParentGateFinished(gate);
            field->setVisible(true);
        },
        [self, field, gate]() {
            self->onParentGateFinished(gate);
            field->setVisible(true);
        },
        []() {});
    scene->addChild(gate, kParentalGateZ);
    // True here means that the gate is up, not that the address is stored. Without a gate, true
    // comes back after storing.
    return true;
}

bool SubscribeMe::actualSubscribeUser(std::string email) {  // a copy: the field it may come from is emptied
    RefPtr<SubscribeMe> keep(this);
    const bool withOffers = isOffersSwitchOn();
    // The address is masked before it reaches the log.
    CLSLOG("IS EMAIL: %s and is Subscribed: %d", PersonalDataMask::name(email).c_str(), withOffers ? 1 : 0);
    logParentEvent("EmailReportSubscribed");
    RefDictionary* event = tessavon::analytics::Listener::getEventProperties(kEmailAdded);
    event->set(kEmailProperty, BoxedString::create(email));
    NotificationHub::getInstance()->post(AnalyticsConstants::kRaiseEvent, event);
    alert("Confirmation Required", "Click on the link sent to verify your email id");
    // Scheduled before the address is stored, which works because of the delay: half a second
    // later the account holds the address and the subscribed layout is chosen. A direct call here
    // would still find the old account state and build the entry form again.
    performSelectorWithObjectAfterDelay(selector_void(SubscribeMe::switchControls), kLayoutAfterSubscribingSeconds);
    if (CustomUIEditBox* field = getEmailEditBox()) field->setText(std::string());
    tessavon::configuration::AppConfiguration::getInstance()->setUserEmail(email);
    storeSubscription(email, withOffers);
    // Comes last because the parent may react by closing the page; everything is stored by then.
    callOnSubscribedCallBackIfNeeded();
    return true;
}

bool SubscribeMe::unsubscribeUser() {
    RefPtr<SubscribeMe> keep(this);
    logParentEvent("EmailReportUnsubscribed");
    alert("Sorry to see you go",
          "You will no longer receive any progress reports for students registered on this device!");
    // As with subscribing, the stores are cleared later in this same call, so the delayed layout
    // finds no valid address and returns to the entry form.
    performSelectorWithObjectAfterDelay(selector_void(SubscribeMe::switchControls), kLayoutAfterUnsubscribingSeconds);
    tessavon::configuration::AppConfiguration::getInstance()->setUserEmail(std::string());
    removeSubscription();
    return true;
}
