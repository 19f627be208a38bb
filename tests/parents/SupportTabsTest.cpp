// The parents' support tab (where to write, the device details to include,
// the mail to support) and the report subscription page (the subscription
// view, rate us, the privacy link), as a parent meets them.
#include <string>
#include <vector>

#include "screens/ScreensFixture.h"
#include "engine/BoxedValues.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "parents/ContactUsParentView.h"
#include "parents/FeedbackParentView.h"
#include "services/email/SubscribeMe.h"
#include "ui/FontUtil.h"
#include "ui/widgets/IconWithText.h"
#include "ui/widgets/LabelWithUnderline.h"

namespace {

const char* const kSupportSentence =
    "For Support, Email us at support@tessavon.com. Copy device details below and include them in your email";
// The encoded introduction ends with four line feeds and a space, and the details follow with
// nothing in between. Whole strings are compared, so the lower-case hex digits (%2c, not %2C) are
// part of what is expected.
const char* const kMailStart =
    "mailto:support@tessavon.com?subject=&body=Please%20describe%20the%20issue%20in%20detail%2c%20screenshots%20will%"
    "20help%0a%0a%0a%0a%20";

// Puts a page on a running scene, taps it at world positions and reads back what was recorded:
// events, alerts, opened addresses.
class SupportTabs : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // Preloaded by the launch.
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Assets/image/tessavon/buttons/buttons.plist");
        scene_ = runScene();
        // The pages get 57/64 of the screen's height, 570 of 640. Expected heights below are
        // measured down from this, not from H().
        background_ = SizeF(W(), 0.890625f * H());
    }

    // Changes one field on a copy of the current configuration, so the other settings stay. Call
    // it before the page is shown, so that the details are in place whenever the page reads them.
    void useDeviceDetails(const std::string& details) {
        DesktopJavaSideConfig config = DesktopJavaSide::instance().config();
        config.deviceDetails = details;
        DesktopJavaSide::instance().setConfig(config);
    }

    // The page gets its size before it joins the scene, and the tick lets a frame pass before a
    // test looks or taps. The returned pointer owns nothing: a test that removes a page and still
    // uses it must hold a RefPtr.
    FeedbackParentView* showSupport() {
        FeedbackParentView* view = FeedbackParentView::create();
        view->initWithBackgroundContentSize(background_);
        scene_->addChild(view, 3, 98766);
        tick();
        return view;
    }
    ContactUsParentView* showSubscriptionPage() {
        ContactUsParentView* view = ContactUsParentView::create();
        view->initWithBackgroundContentSize(background_);
        scene_->addChild(view, 3, 98766);
        tick();
        return view;
    }

    // Looks at direct children only. The label inside an IconWithText lies deeper and is not
    // listed, so tests read that one through getLabel().
    static std::vector<std::string> texts(SceneNode* view) {
        std::vector<std::string> found;
        for (SceneNode* child : view->getChildren()) {
            if (auto* label = dynamic_cast<TextLabel*>(child)) found.push_back(label->getString());
        }
        return found;
    }
    // A node's position is in its parent's coordinates, so the parent does the conversion; a node
    // without a parent cannot be tapped this way.
    void tapOn(SceneNode* node) { tapAt(node->getParent()->toWorldSpace(node->getPosition())); }

    Scene* scene_ = nullptr;
    SizeF background_;
};

TEST_F(SupportTabs, TheSupportTabSaysWhereToWriteAndShowsTheDeviceDetails) {
    useDeviceDetails("Pixel 7 & Co; Android 14; façade");
    FeedbackParentView* view = showSupport();
    EXPECT_EQ(events(), std::vector<std::string>{"Parent/Feedback/Unknown"});
    EXPECT_EQ(screenViews(), std::vector<std::string>{"Feedback"});
    EXPECT_EQ(texts(view), std::vector<std::string>{kSupportSentence});

    auto* copy = view->getChildByTagAs<IconWithText>(FeedbackParentView::kButtonTag);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getLabel()->getString(), "Copy device info");
    ASSERT_NE(copy->getIconSprite(), nullptr) << "the button's picture is shipped";
    EXPECT_FLOAT_EQ(copy->getIconSprite()->getBoundingBox().size.width, W() / 4.0f);
    // Six tenths of the screen below the page's top: 0.890625 H - 0.6 H leaves 0.290625 H, or 186
    // of 640.
    EXPECT_EQ(copy->getPosition(), PointF(W() / 2.0f, background_.height - 6.0f * H() / 10.0f));

    tapOn(copy);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].title, "Device info") << "nothing was copied: no \"Copied!\"";
    EXPECT_EQ(alerts()[0].message, "Pixel 7 & Co; Android 14; façade");
    EXPECT_EQ(alerts()[0].captions.at(0), "Ok");
    // The log gets the first letter and a length in place of the details. The 32 counts
    // characters: the ç is one of them, though its two bytes in UTF-8 would make 33.
    EXPECT_TRUE(logged("Device info: P*** (32)"));
    for (const std::string& line : DesktopJavaSide::instance().loggedLines()) {
        EXPECT_EQ(line.find("Android 14"), std::string::npos) << line;
    }
}

TEST_F(SupportTabs, WithoutDeviceDetailsTheAlertSaysSo) {
    useDeviceDetails("");
    FeedbackParentView* view = showSupport();
    tapOn(view->getChildByTag(FeedbackParentView::kButtonTag));
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].message, "No device details are available");
    EXPECT_FALSE(logged("Device info:"));
}

// A language whose text is much longer than its key would shrink the button's
// text below 0.8 of the medium size.
TEST_F(SupportTabs, TheButtonTextNeverShrinksBelowFourFifthsOfTheMediumSize) {
    // The translation must be in place and the language chosen before the page is built. The
    // French text has 53 characters against the key's 16, which pushes the font size down to its
    // floor.
    writeAsset("fr.lproj/Localizable.json",
               R"({"Copy device info": "Copier les informations de l'appareil pour le support"})");
    LocalizationSystem::sharedLocalSystem()->setLanguage("fr");
    FeedbackParentView* view = showSupport();
    auto* copy = view->getChildByTagAs<IconWithText>(FeedbackParentView::kButtonTag);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getLabel()->getString(), "Copier les informations de l'appareil pour le support");
    // The floor is cut to a whole number: a medium size of 33 gives 26.4 and so 26. Comparing with
    // the uncut product would fail for such sizes.
    EXPECT_EQ(copy->getFontSize(), static_cast<float>(static_cast<int>(0.8f * FontUtil::mediumFontSize())));
}

TEST_F(SupportTabs, TheMailToSupportCarriesTheDetailsEncodedByteByByte) {
    struct Case {
        const char* name;
        std::string details;
        std::string body;  // after the introduction and the gap
    };
    // An ampersand left as it is would end the mail's body early, and a bare percent sign would
    // read as the start of a code. Encoding goes by UTF-8 byte, so 日 becomes three codes, and \r\n
    // keeps both of its characters. A space is %20, not a plus sign.
    const std::vector<Case> cases = {
        {"None", "", ""},
        {"Unreserved", "AZaz09-._~", "AZaz09-._~"},
        {"Spaces", "Pixel 7 Pro", "Pixel%207%20Pro"},
        {"Ampersands", "make=A&model=B", "make%3dA%26model%3dB"},
        {"NonAscii", "Çé日", "%c3%87%c3%a9%e6%97%a5"},
        {"LineBreaks", "a\nb\r\nc", "a%0ab%0d%0ac"},
        {"Reserved", "?#/+%@", "%3f%23%2f%2b%25%40"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FeedbackParentView::mailToSupport(c.details), kMailStart + c.body) << c.name;
    }
}

TEST_F(SupportTabs, WritingToUsOpensTheMailThroughTheApplication) {
    useDeviceDetails("Pixel 7");
    FeedbackParentView* view = showSupport();
    view->onWriteToUsIsTouchStarted(BoxedInteger::create(0));
    EXPECT_TRUE(UiApplication::openedURLs().empty()) << "a touch that ends does nothing";
    view->onWriteToUsIsTouchStarted(BoxedInteger::create(1));
    EXPECT_EQ(UiApplication::openedURLs(), std::vector<std::string>{std::string(kMailStart) + "Pixel%207"});
}

TEST_F(SupportTabs, TheSubscriptionPageHoldsTheViewBelowItsTitle) {
    ContactUsParentView* view = showSubscriptionPage();
    EXPECT_EQ(events(), std::vector<std::string>{"Parent/ContactUs/Unknown"});
    EXPECT_EQ(screenViews(), std::vector<std::string>{"ContactUs"});
    TextLabel* title = nullptr;
    for (SceneNode* child : view->getChildren()) {
        // There is no break, so the last label among the direct children wins; this finds the
        // title only while no other label follows it.
        if (auto* label = dynamic_cast<TextLabel*>(child)) title = label;
    }
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Weekly Progress Reports");
    EXPECT_EQ(title->getPosition(), PointF(W() / 2.0f, background_.height - 1.5f * H() / 20.0f));
    auto* subscribe = view->getChildByTagAs<SubscribeMe>(ContactUsParentView::kSubscribeMeTag);
    ASSERT_NE(subscribe, nullptr);
    EXPECT_EQ(subscribe->getLocalZOrder(), 3);
    ASSERT_NE(subscribe->getEmailEditBox(), nullptr) << "no address yet: the field shows";
    // The title is placed by its middle, so half its width leads to its left end. The container is
    // expected H/10 + H/48 below that point: 48 + 10 = 58 for a height of 480.
    const PointF titleLeft(title->getPositionX() - title->getContentSize().width / 2.0f, title->getPositionY());
    // The view's container sits a fiftieth of the width left of its anchor.
    EXPECT_EQ(subscribe->getChildByTag(SubscribeMe::kContainerTag)->getPosition(),
              PointF(titleLeft.x - W() / 50.0f, titleLeft.y - H() / 10.0f - H() / 48.0f));
    EXPECT_EQ(subscribe->getChildByTag(SubscribeMe::kMaybeLaterTag), nullptr);

    // Both objects are looked at after the page has left the scene; without these references the
    // removal could free them.
    RefPtr<ContactUsParentView> keepView(view);
    RefPtr<SubscribeMe> keepSubscribe(subscribe);
    view->removeFromParent(true);
    EXPECT_EQ(view->getChildrenCount(), 0u);
    EXPECT_EQ(subscribe->getParent(), nullptr);
}

TEST_F(SupportTabs, RateUsOpensTheStorePageAtOnce) {
    ContactUsParentView* view = showSubscriptionPage();
    auto* rate = view->getChildByTagAs<IconWithText>(ContactUsParentView::kRateUsTag);
    ASSERT_NE(rate, nullptr);
    ASSERT_NE(rate->getIconSprite(), nullptr) << "the rating picture is shipped";
    EXPECT_EQ(rate->getLabel()->getString(), "Rate Us!");
    tapOn(rate);
    EXPECT_EQ(UiApplication::openedURLs(), std::vector<std::string>{"market://details?id=com.tessavon.quazzle2"});
    EXPECT_EQ(bleeps(), 2) << "the button's and the store dialog's";
    // Searched for rather than compared as a whole list, because showing the page has already
    // recorded an event of its own.
    EXPECT_NE(std::find(events().begin(), events().end(), "Setup/RateUsContactUsClicked/"), events().end());
}

TEST_F(SupportTabs, ThePrivacyLinkTakesTapsUpToHalfItsSizeBeyondItsRightAndTopEdges) {
    ContactUsParentView* view = showSubscriptionPage();
    auto* link = view->getChildByTagAs<LabelWithUnderline>(ContactUsParentView::kPrivacyPolicyTag);
    ASSERT_NE(link, nullptr);
    EXPECT_NEAR(link->getPositionX(), 2.0f * W() / 15.0f, 0.01f);
    EXPECT_NEAR(link->getPositionY(), H() / 4.0f, 0.01f);
    const SizeF size = link->getContentSize();
    // Tapped as a world position without the conversion tapOn makes, which holds as long as the
    // page sits at the scene's origin.
    const PointF at = link->getPosition();
    struct Case {
        const char* name;
        PointF point;
        bool opens;
    };
    // Offsets count from the middle of the link. For a link 200 wide the text ends at 100 and the
    // touch area at 200, so a tap at 190 opens the page and one at 210 does not. The left has no
    // such margin: -110 is already outside.
    const std::vector<Case> cases = {
        {"OnTheText", PointF(at.x + size.width / 4.0f, at.y), true},
        {"NearTheRightEnd", PointF(at.x + 0.95f * size.width, at.y), true},
        {"AboveTheText", PointF(at.x, at.y + 0.95f * size.height), true},
        {"BeyondTheEnlargedRight", PointF(at.x + 1.05f * size.width, at.y), false},
        {"LeftOfTheEnlargedArea", PointF(at.x - 0.55f * size.width, at.y), false},
        {"FarAway", PointF(W() - 5.0f, 5.0f), false},
    };
    for (const Case& c : cases) {
        // Forgets the previous row's address, so the comparison sees this tap alone.
        UiApplication::clearOpenedURLs();
        tapAt(c.point);
        const std::vector<std::string> expected =
            c.opens ? std::vector<std::string>{"https://www.tessavon.com/privacy-policy"} : std::vector<std::string>{};
        EXPECT_EQ(UiApplication::openedURLs(), expected) << c.name;
    }
}

}  // namespace
