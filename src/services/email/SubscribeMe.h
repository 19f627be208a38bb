#pragma once
#include <string>

#include "engine/EditBox.h"
#include "ui/TessavonLayerBase.h"

class BaseParentalGateScene;
class BoxedString;
class ControlSwitch;
class CustomUIEditBox;
class IconWithText;

// The view that asks a parent for the address progress reports go to. Two
// states, chosen from the parent account each time it lays itself out: entry
// (an e-mail field, the news-and-offers switch, the subscribe button and,
// with a skip handler, "Maybe Later") and subscribed (the address, the
// unsubscribe button and, without a subscribe handler, "Get Report Now!").
//
// Set it up before it enters the scene: `initWithPosition` places the
// layout; the subscribe and skip handlers are called on the view's parent.
// A subscription is stored as the configured user e-mail, in the parent
// account (with the offers choice) and in the session's subscription list;
// unsubscribing clears all three. With `requireParentalGate` the address is
// stored only after the default parental gate is passed.
class SubscribeMe : public TessavonLayerBase, public EditBoxDelegate {
public:
    static constexpr int kContainerTag = 578361;
    static constexpr int kEmailTag = 59494;  // the edit box, or the address label
    static constexpr int kOffersRowTag = 59495;
    static constexpr int kOffersSwitchTag = 59493;
    static constexpr int kSubscribeButtonTag = 38226;  // also the unsubscribe button
    static constexpr int kSendReportButtonTag = 38227;
    static constexpr int kMaybeLaterTag = 548463;
    static constexpr int kParentalGateZ = 10000;
    // Longer texts are no address (and would overflow the matcher's stack).
    static constexpr std::size_t kLongestAddress = 254;

    static SubscribeMe* create();
    ~SubscribeMe() override;

    // Whether the text is an address the view accepts (letter case aside).
    static bool isValidEmail(const std::string& text);

    // ---- properties
    virtual SelectorVoid getSubscribeHandler() const { return subscribeHandler_; }
    virtual void setSubscribeHandler(SelectorVoid handler) { subscribeHandler_ = handler; }
    virtual SelectorVoid getSkipHandler() const { return skipHandler_; }
    virtual void setSkipHandler(SelectorVoid handler) { skipHandler_ = handler; }
    virtual bool getRequireParentalGate() const { return requireParentalGate_; }
    virtual void setRequireParentalGate(bool required) { requireParentalGate_ = required; }
    virtual BoxedString* getCustomButtonText() const { return customButtonText_; }
    virtual void setCustomButtonText(BoxedString* text);
    virtual bool initWithPosition(const PointF& position);
    // The keyboard's return key: nothing to do.
    void editBoxReturn(EditBox* box) override;
    virtual void callOnSubscribedCallBackIfNeeded();
    // Touches of the view and of its parent layer back on.
    void onParentGateFinished(BaseParentalGateScene* gate) override;

    void onEnter() override;
    void onExit() override;
    // "Maybe Later" takes the touches in three times its size around it.
    bool touchBeganWithEvent(Touch* touch, InputEvent* event) override;
    std::string className() const override { return "SubscribeMe"; }

    // The edit box in the container, or null (also while the address shows).
    CustomUIEditBox* getEmailEditBox();
    IconWithText* getSubscribeButton();
    // A switch as the offers row has it, added nowhere.
    ControlSwitch* getOffersSwitch();

    // Lays the view out for the parent account's state.
    void switchControls();
    // False, with the "Invalid Email" alert, for a text that is no address.
    bool subscribeUser(CustomUIEditBox* editBox);
    bool actualSubscribeUser(std::string email);
    bool unsubscribeUser();
    // The buttons' touch toggles: each acts as a touch begins.
    void onSubscribeIsTouchStarted(RefCounted* pressed);
    void onUnsubscribeIsTouchStarted(RefCounted* pressed);
    void onSendReportIsTouchStarted(RefCounted* pressed);

    SubscribeMe() = default;

private:
    void addEmailEditBox(SceneNode* container);
    void addEmailLabel(SceneNode* container, const std::string& email);
    void addOffersRow(SceneNode* container);
    void addMaybeLater();
    IconWithText* addSubscribeMeButtonSel(const std::string& text, SelectorObject selector);
    IconWithText* addSendEmailReportButton();
    IconWithText* addButton(const std::string& text, float fontSize, const PointF& position, int tag,
                            SelectorObject selector);
    void showKeyboard();
    bool isOffersSwitchOn();
    void setParentTouches(bool enabled);
    void callOnParent(SelectorVoid handler);

    PointF position_;
    SelectorVoid subscribeHandler_ = nullptr;
    SelectorVoid skipHandler_ = nullptr;
    bool requireParentalGate_ = false;
    BoxedString* customButtonText_ = nullptr;  // retained
};
