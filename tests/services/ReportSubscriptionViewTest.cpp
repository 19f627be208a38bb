// The view where a parent leaves the address for progress reports: the
// address check, subscribing and unsubscribing as the parent account, the
// configured e-mail and the stored list see them, the report button, "Maybe
// Later" and the parental gate in front of the first run's subscription.
#include <string>
#include <vector>

#include "screens/ScreensFixture.h"
#include "app/AppConfiguration.h"
#include "app/Session.h"
#include "data/facades/UserFacade.h"
#include "data/models/UserModel.h"
#include "engine/ControlSwitch.h"
#include "engine/SettingsStore.h"
#include "engine/TextLabel.h"
#include "screens/gate/NumericParentalGateScene.h"
#include "services/email/EmailSubscription.h"
#include "services/email/EmailSubscriptions.h"
#include "services/email/SubscribeMe.h"
#include "ui/widgets/CustomUIEditBox.h"
#include "ui/widgets/IconWithText.h"
#include "ui/widgets/LabelWithUnderline.h"

namespace {

// The page that embeds the view, as the parents' tab or the capture page does.
class HostPage : public TessavonLayerBase {
public:
    static HostPage* create() { return makeAutoreleased<HostPage>(); }
    void subscribed() { ++subscriptions; }
    void skipped() { ++skips; }
    // Public, so that a test can read the counters and set them back between taps.
    int subscriptions = 0;
    int skips = 0;
};

// Builds a scene holding a host page, which in turn holds the view. The gate is looked for among
// the scene's own children, beside the host page and not inside it.
class ReportSubscriptionView : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        scene_ = runScene();
        host_ = HostPage::create();
        // The scene keeps the host page alive from here on; the two members are plain pointers
        // that own nothing.
        scene_->addChild(host_);
    }

    // The view as it shows once it has entered; handlers set before entering.
    SubscribeMe* show(bool withHandlers, bool gate = false) {
        SubscribeMe* view = SubscribeMe::create();
        view->initWithPosition(PointF(W() / 10.0f, H() * 0.83f));
        // The handlers change what the view offers: a skip handler brings "Maybe Later", and with
        // a subscribe handler the report button is left out after subscribing.
        if (withHandlers) {
            // The setter takes a selector without a target; the call arrives at the host page, the
            // view's parent.
            view->setSubscribeHandler(selector_void(HostPage::subscribed));
            view->setSkipHandler(selector_void(HostPage::skipped));
        }
        view->setRequireParentalGate(gate);
        host_->addChild(view, 2);
        tick();
        return view;
    }

    // A node's position is given in its parent's space, so the parent converts it. The node must
    // therefore have a parent.
    void tapOn(SceneNode* node) { tapAt(node->getParent()->toWorldSpace(node->getPosition())); }

    // Types the text and touches the subscribe button.
    void subscribeWith(SubscribeMe* view, const std::string& typed) {
        // A failed ASSERT leaves this helper alone, and the calling test runs on. The field exists
        // while no address is stored; once the page shows a stored address it is null.
        ASSERT_NE(view->getEmailEditBox(), nullptr);
        view->getEmailEditBox()->setText(typed);
        ASSERT_NE(view->getSubscribeButton(), nullptr);
        tapOn(view->getSubscribeButton());
    }

    // Even a plain check creates the parent account when there is none, so these helpers never
    // start from a missing user.
    static UserModel* parent() { return FacadeFactory::getSharedUserFacadeInstance()->createParentIfNoneExists(); }
    static std::string parentEmail() { return parent()->getEmail() ? parent()->getEmail()->text() : "<none>"; }
    static std::string configuredEmail() {
        return tessavon::configuration::AppConfiguration::getInstance()->getUserEmail();
    }
    static std::string storedSubscriptions() { return SettingsStore::getInstance()->getStringForKey("EmailSubscriptions"); }

    static std::string addressShown(SubscribeMe* view) {
        // The address label is a child of the container, not of the view; a missing container and
        // a missing label give the same answer.
        SceneNode* container = view->getChildByTag(SubscribeMe::kContainerTag);
        auto* label = container ? container->getChildByTagAs<TextLabel>(SubscribeMe::kEmailTag) : nullptr;
        return label ? label->getString() : "<no address label>";
    }
    static std::string buttonText(SubscribeMe* view, int tag) {
        auto* button = view->getChildByTagAs<IconWithText>(tag);
        return button && button->getLabel() ? button->getLabel()->getString() : "<none>";
    }
    static ControlSwitch* offersSwitch(SubscribeMe* view) {
        // The container must already be laid out, as it is used unchecked; a missing offers row
        // gives null.
        SceneNode* row = view->getChildByTag(SubscribeMe::kContainerTag)->getChildByTag(SubscribeMe::kOffersRowTag);
        return row ? row->getChildByTagAs<ControlSwitch>(SubscribeMe::kOffersSwitchTag) : nullptr;
    }
    NumericParentalGateScene* gateShown() const {
        for (SceneNode* child : scene_->getChildren()) {
            if (auto* gate = dynamic_cast<NumericParentalGateScene*>(child)) return gate;
        }
        return nullptr;
    }
    // Calling back() on an empty list is undefined, hence the check first.
    std::string lastAlertTitle() const { return alerts().empty() ? "<none>" : alerts().back().title; }

    Scene* scene_ = nullptr;
    HostPage* host_ = nullptr;
};

TEST_F(ReportSubscriptionView, TheAddressCheck) {
    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    // The ending must be two to four ASCII letters, so "info" passes and "email" does not. The
    // length limit is 254 characters: 242 letters plus the 12 of "@example.com" pass, one letter
    // more fails. An international domain passes in its ASCII form alone, and spaces at either end
    // are refused, not trimmed.
    const std::vector<Case> cases = {
        {"Plain", "mum@example.com", true},
        {"UpperCase", "Mum.Smith@Example.COM", true},
        {"PlusAndDashes", "mum+reports-2@my-school.example.org", true},
        {"UnderscoreLocal", "_mum_@example.com", true},
        {"TwoLetterEnding", "mum@example.de", true},
        {"FourLetterEnding", "mum@example.info", true},
        {"FiveLetterEnding", "mum@example.email", false},
        {"OneLetterEnding", "mum@example.c", false},
        {"NoEnding", "mum@localhost", false},
        {"NoAt", "mum.example.com", false},
        {"TwoAts", "mum@home@example.com", false},
        {"Empty", "", false},
        {"LeadingSpace", " mum@example.com", false},
        {"TrailingSpace", "mum@example.com ", false},
        {"SpaceInside", "mum smith@example.com", false},
        {"InternationalDomain", "mum@bücher.de", false},
        {"InternationalDomainAsAscii", "mum@xn--bcher-kva.de", true},
        {"InternationalEnding", "mum@example.рф", false},
        {"AccentInLocalPart", "élodie@example.fr", false},
        {"DotAtTheEnd", "mum@example.com.", false},
        {"LongestAcceptedLength", std::string(242, 'm') + "@example.com", true},
        {"OneCharacterTooLong", std::string(243, 'm') + "@example.com", false},
        {"PastedPage", std::string(200000, 'm') + "@example.com", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SubscribeMe::isValidEmail(c.text), c.valid) << c.name;
    }
}

TEST_F(ReportSubscriptionView, AnAddressTheCheckRefusesStoresNothing) {
    SubscribeMe* view = show(false);
    for (const std::string& typed : std::vector<std::string>{"", "mum@example", "mum @example.com", std::string(100000, 'a') + "@b.com"}) {
        // Cut to 20 characters so that a failure does not print the text of 100,000 letters.
        SCOPED_TRACE(typed.substr(0, 20));
        // Without this the alerts of earlier rounds would add up and the check for exactly one
        // would fail from the second round on.
        DesktopJavaSide::instance().clearShownAlerts();
        subscribeWith(view, typed);
        ASSERT_EQ(alerts().size(), 1u);
        EXPECT_EQ(alerts()[0].title, "Invalid Email");
        EXPECT_EQ(alerts()[0].message, "Please enter a valid email address");
        EXPECT_FALSE(parent()->hasValidEmail());
        EXPECT_EQ(configuredEmail(), "");
        EXPECT_EQ(view->getEmailEditBox()->getText(), typed) << "the field keeps what was typed";
    }
    // Checked once after the loop, so it covers all four refused texts.
    EXPECT_TRUE(raised().empty());
}

TEST_F(ReportSubscriptionView, SubscribingStoresTheAddressAsTypedAndShowsIt) {
    SubscribeMe* view = show(false);
    EXPECT_EQ(buttonText(view, SubscribeMe::kSubscribeButtonTag), "Get Reports");
    EXPECT_EQ(view->getChildByTag(SubscribeMe::kMaybeLaterTag), nullptr) << "no skip handler, no Maybe Later";
    ASSERT_NE(offersSwitch(view), nullptr);
    EXPECT_TRUE(offersSwitch(view)->isOn());
    advance(0.6f);
    // The field opens its keyboard by itself, without a tap, within the 0.6 s just passed.
    EXPECT_TRUE(view->getEmailEditBox()->isKeyboardOpen());

    subscribeWith(view, "Mum.Smith@Example.COM");
    EXPECT_EQ(lastAlertTitle(), "Confirmation Required");
    EXPECT_EQ(alerts().back().message, "Click on the link sent to verify your email id");
    EXPECT_EQ(view->getEmailEditBox()->getText(), "") << "the field is emptied";
    // The letter case is kept in the configuration, on the parent account and in the subscription
    // list; lowering it in one place would make the three disagree.
    EXPECT_EQ(configuredEmail(), "Mum.Smith@Example.COM");
    EXPECT_EQ(parentEmail(), "Mum.Smith@Example.COM");
    EXPECT_TRUE(parent()->getIsWithOffers());
    EmailSubscriptions* stored = Session::getSharedInstance()->getEmailSubscriptions();
    ASSERT_NE(stored->getFirst(), nullptr);
    EXPECT_EQ(stored->getFirst()->getEmail()->text(), "Mum.Smith@Example.COM");
    EXPECT_TRUE(stored->getFirst()->isWithOffer());
    EXPECT_EQ(events(), std::vector<std::string>{"Parent/EmailReportSubscribed/Unknown"});
    EXPECT_EQ(raised(), std::vector<std::string>{"EmailAdded: Email=Mum.Smith@Example.COM"});
    EXPECT_FALSE(posted("UserIdentifiedByEmail").empty());

    // The two steps enclose the delay of half a second: after 0.4 s the old page still stands,
    // after 0.6 s the new one does. Pointers to the old page's field and buttons should be fetched
    // again after that.
    advance(0.4f);
    EXPECT_NE(view->getEmailEditBox(), nullptr) << "the page is laid out again half a second later";
    advance(0.2f);
    EXPECT_EQ(view->getEmailEditBox(), nullptr);
    EXPECT_EQ(addressShown(view), "Email:  <Mum.Smith@Example.COM>");
    EXPECT_EQ(buttonText(view, SubscribeMe::kSubscribeButtonTag), "Unsubscribe");
    // The report button shows here because no subscribe handler was set.
    EXPECT_EQ(buttonText(view, SubscribeMe::kSendReportButtonTag), "Get Report Now!");
}

TEST_F(ReportSubscriptionView, TheOffersSwitchOffIsRecordedOnTheParentAccount) {
    SubscribeMe* view = show(false);
    ASSERT_NE(offersSwitch(view), nullptr);
    tapOn(offersSwitch(view));
    // Stops the test if the tap missed, since the switch starts on and the checks below would then
    // fail for another reason.
    ASSERT_FALSE(offersSwitch(view)->isOn());
    subscribeWith(view, "dad@example.com");
    EXPECT_EQ(parentEmail(), "dad@example.com");
    EXPECT_FALSE(parent()->getIsWithOffers());
    EXPECT_FALSE(Session::getSharedInstance()->getEmailSubscriptions()->getFirst()->isWithOffer());
    EXPECT_TRUE(logged("and is Subscribed: 0"));
}

TEST_F(ReportSubscriptionView, UnsubscribingClearsTheAddressEverywhere) {
    SubscribeMe* view = show(false);
    subscribeWith(view, "mum@example.com");
    // Waits past the new layout, since until then the button still belongs to the page for
    // subscribing.
    advance(0.6f);
    ASSERT_EQ(buttonText(view, SubscribeMe::kSubscribeButtonTag), "Unsubscribe");
    DesktopJavaSide::instance().clearShownAlerts();

    // The same getter serves both pages: the button that subscribed before now unsubscribes.
    tapOn(view->getSubscribeButton());
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].title, "Sorry to see you go");
    EXPECT_EQ(alerts()[0].message,
              "You will no longer receive any progress reports for students registered on this device!");
    EXPECT_FALSE(parent()->hasValidEmail());
    EXPECT_FALSE(parent()->getIsWithOffers());
    // The configuration is not emptied but holds this marker, so code reading the configured
    // address must expect it beside real ones.
    EXPECT_EQ(configuredEmail(), "email_removed");
    EXPECT_EQ(storedSubscriptions(), R"({"subscriptions":[]})");
    EXPECT_EQ(events().back(), "Parent/EmailReportUnsubscribed/Unknown");

    // Unsubscribing waits longer than subscribing: 0.9 s is still the old page, 1.1 s the new one.
    advance(0.9f);
    EXPECT_EQ(buttonText(view, SubscribeMe::kSubscribeButtonTag), "Unsubscribe") << "laid out again after 1 s";
    advance(0.2f);
    EXPECT_NE(view->getEmailEditBox(), nullptr);
    EXPECT_EQ(buttonText(view, SubscribeMe::kSubscribeButtonTag), "Get Reports");
    EXPECT_EQ(view->getChildByTag(SubscribeMe::kSendReportButtonTag), nullptr);
}

// A stored text that could not be read is written anew by the next subscription.
TEST_F(ReportSubscriptionView, ASubscriptionWritesADamagedStoredListAnew) {
    SettingsStore::getInstance()->setStringForKey("EmailSubscriptions", "{not json");
    SubscribeMe* view = show(false);
    subscribeWith(view, "mum@example.com");
    // Compared as a whole text, so the order of the keys and the flags written as 0 and 1 are part
    // of the check. The offer is 1 because the switch starts on.
    EXPECT_EQ(storedSubscriptions(),
              R"({"subscriptions":[{"email":"mum@example.com","offer":1,"isSynced":0,"isVerified":1}]})");
}

TEST_F(ReportSubscriptionView, TheReportButtonTellsWhetherTheReportWasAskedFor) {
    struct Case {
        const char* name;
        bool network;
        const char* title;
        const char* message;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"Online", true, "Reports Sent!", "We have sent you the progress report, you should get it in a few minutes.",
         {}},
        {"Offline", false, "Unable to send reports!",
         "Cannot send reports when device is not connected to the network.  Please try again after network "
         "connectivity is restored.",
         {"Parent/EmailSubscriptionSendReportsNowNoNetwork/Unknown"}},
    };
    SubscribeMe* view = show(false);
    subscribeWith(view, "mum@example.com");
    advance(0.6f);
    // Fetched after the new layout and used for both cases, so tapping it must not rebuild the
    // page.
    auto* report = view->getChildByTagAs<IconWithText>(SubscribeMe::kSendReportButtonTag);
    ASSERT_NE(report, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setNetworkReachable(c.network);
        DesktopJavaSide::instance().clearShownAlerts();
        // The subscription above has recorded an event of its own, which would break the empty
        // list expected for the online case.
        tracker_.events.clear();
        tapOn(report);
        ASSERT_EQ(alerts().size(), 1u);
        EXPECT_EQ(alerts()[0].title, c.title);
        EXPECT_EQ(alerts()[0].message, c.message);
        EXPECT_EQ(events(), c.events);
    }
}

TEST_F(ReportSubscriptionView, MaybeLaterTellsThePageAndTakesTapsAroundIt) {
    SubscribeMe* view = show(true);
    auto* maybeLater = view->getChildByTagAs<LabelWithUnderline>(SubscribeMe::kMaybeLaterTag);
    ASSERT_NE(maybeLater, nullptr);
    EXPECT_EQ(maybeLater->getLabel()->getString(), "Maybe Later");
    const SizeF size = maybeLater->getContentSize();
    const PointF at = maybeLater->getPosition();
    ASSERT_GT(size.width, 0.0f);
    struct Case {
        const char* name;
        PointF point;
        int skips;
    };
    // The touch area reaches beyond the text by a multiple of its size, with the edge between 1.4
    // and 1.6. For a text 100 wide, a tap 140 to the right of its position counts and one 160 to
    // the right does not.
    const std::vector<Case> cases = {
        {"OnTheText", PointF(at.x + size.width / 2.0f, at.y), 1},
        {"JustInsideTheLowerLeftCorner", PointF(at.x - 1.4f * size.width, at.y - 1.4f * size.height), 1},
        {"JustInsideTheUpperRightCorner", PointF(at.x + 1.4f * size.width, at.y + 1.4f * size.height), 1},
        {"BeyondTheRight", PointF(at.x + 1.6f * size.width, at.y), 0},
        {"Below", PointF(at.x, at.y - 1.6f * size.height), 0},
    };
    for (const Case& c : cases) {
        host_->skips = 0;
        // The point goes in unconverted, unlike in tapOn, so the label's position has to match
        // screen coordinates.
        tapAt(c.point);
        EXPECT_EQ(host_->skips, c.skips) << c.name;
    }
    EXPECT_EQ(host_->subscriptions, 0);
    EXPECT_FALSE(parent()->hasValidEmail());
}

TEST_F(ReportSubscriptionView, WithASubscribeHandlerThePageIsToldAndHasNoReportButton) {
    SubscribeMe* view = show(true);
    subscribeWith(view, "mum@example.com");
    // The page is told during the tap, before the new layout that follows half a second later.
    EXPECT_EQ(host_->subscriptions, 1);
    advance(0.6f);
    EXPECT_EQ(buttonText(view, SubscribeMe::kSubscribeButtonTag), "Unsubscribe");
    EXPECT_EQ(view->getChildByTag(SubscribeMe::kSendReportButtonTag), nullptr);
}

TEST_F(ReportSubscriptionView, BehindTheGateTheAddressIsStoredOnlyAfterTheGateIsPassed) {
    SubscribeMe* view = show(true, true);
    // With the gate required, the tap opens the gate and stores nothing yet.
    subscribeWith(view, "mum@example.com");
    NumericParentalGateScene* gate = gateShown();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->getLocalZOrder(), 10000);
    EXPECT_EQ(gate->getText()->text(), "parentalGateForContactUs");
    CustomUIEditBox* field = view->getEmailEditBox();
    EXPECT_FALSE(field->isVisible()) << "the field hides while the gate shows";
    EXPECT_FALSE(view->getUserInteractionEnabled());
    // The host page is switched off along with the view, so taps beside the gate do not reach the
    // page's other controls; both must come back on either way out.
    EXPECT_FALSE(host_->getUserInteractionEnabled());
    EXPECT_FALSE(parent()->hasValidEmail());

    gate->handleExitButtonClicked();  // the grown-up gives up
    tick();
    EXPECT_TRUE(field->isVisible());
    EXPECT_TRUE(view->getUserInteractionEnabled());
    EXPECT_TRUE(host_->getUserInteractionEnabled());
    EXPECT_FALSE(parent()->hasValidEmail());
    // Giving up leaves no trace: no address is stored and the page is not told.
    EXPECT_EQ(configuredEmail(), "");
    EXPECT_EQ(host_->subscriptions, 0);

    tapOn(view->getSubscribeButton());
    // The first gate is finished, so its pointer is replaced by the newly opened one.
    gate = gateShown();
    ASSERT_NE(gate, nullptr);
    // The address is read when the gate is passed, not when the button is tapped: "mum" was in the
    // field at the tap, yet "dad" is what gets stored.
    field->setText("dad@example.com");  // changed while the gate showed
    gate->onSuccess();
    tick();
    EXPECT_TRUE(field->isVisible());
    EXPECT_TRUE(host_->getUserInteractionEnabled());
    EXPECT_EQ(parentEmail(), "dad@example.com");
    EXPECT_EQ(configuredEmail(), "dad@example.com");
    // One, not two: the attempt given up earlier did not count.
    EXPECT_EQ(host_->subscriptions, 1);
}

TEST_F(ReportSubscriptionView, NoLogLineHoldsTheAddress) {
    SubscribeMe* view = show(false);
    subscribeWith(view, "private.parent@example.com");
    advance(0.6f);
    tapOn(view->getSubscribeButton());
    advance(1.1f);
    // Shows that the log does have a line about the e-mail, so the loop below cannot pass merely
    // because nothing was logged.
    EXPECT_TRUE(logged("IS EMAIL:"));
    for (const std::string& line : DesktopJavaSide::instance().loggedLines()) {
        // Looks for the part before the @ alone, so a line with a shortened address fails as well.
        EXPECT_EQ(line.find("private.parent"), std::string::npos) << line;
    }
}

}  // namespace
