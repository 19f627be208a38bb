// The privacy and terms pages: a secure page of the configured location in
// an embedded web view that never leaves that site, or an alert offline.
#include <ostream>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "app/SettingsKeys.h"
#include "engine/Button.h"
#include "engine/TextLabel.h"
#include "engine/WebView.h"
#include "screens/web/PolicyPage.h"
#include "screens/web/PrivacyPolicyLayer.h"
#include "screens/web/TermsLayer.h"

namespace {

// Opens the two policy pages over a home scene and checks what they ask of the web view, the
// analytics and the native alerts. The table of pages drives the parameterised tests, while the
// plain tests use the privacy page or its address alone. A test sets the network answer or the
// stored location before openPage, because the layer acts on them once it has entered. Frames are
// stepped by hand: a page asked for in one frame is shown only in the next.
struct PageCase {
    const char* name;
    Scene* (*scene)();
    const char* file;
    const char* title;
    const char* offlineMessage;
    const char* category;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PageCase; failures then print the name instead of raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// The first field becomes the suffix of the test's name, so it must be unique and hold only
// letters, digits or underscores.
const PageCase kPages[] = {
    {"Privacy", &PrivacyPolicyLayer::scene, "PrivacyPolicy.html", "Privacy Policy",
     "Connect to internet to see the latest Privacy Policy", "PrivacyPolicy"},
    {"Terms", &TermsLayer::scene, "TESSAVONTERMSOFUSEpublished.html", "Terms Of Use",
     "Connect to internet to see the latest terms", "Terms"},
};

class PolicyPages : public ScreensFixture {
protected:
    // The base goes first because the frame and the network answer are set on the device it
    // prepares. Online is the default here; a test that wants otherwise changes it before
    // openPage.
    void SetUp() override {
        ScreensFixture::SetUp();
        frame("back.png", SizeF(80.0f, 80.0f));
        setNetworkReachable(true);
    }

    // The page pushed over a home screen; its layer.
    TessavonLayerBase* openPage(Scene* (*build)()) {
        // Kept so that the back button's test can recognise the scene underneath.
        home_ = runScene();
        director()->pushScene(build());
        // The frame lets the pushed scene become the running one before its layer is looked up by
        // tag 8888.
        tick();
        return director()->getRunningScene()->getChildByTagAs<TessavonLayerBase>(8888);
    }

    static void storeLocation(const std::string& location) {
        SettingsStore::getInstance()->setStringForKey(SettingsKeys::kPolicyPagesLocation->text(), location);
    }

    Scene* home_ = nullptr;
};

// A separate class, so that the tests on plain PolicyPages run once and not once per page.
class EachPolicyPage : public PolicyPages, public ::testing::WithParamInterface<PageCase> {};

TEST_P(EachPolicyPage, OnlineThePageLoadsUnderItsTitle) {
    const PageCase& c = GetParam();
    TessavonLayerBase* page = openPage(c.scene);
    ASSERT_NE(page, nullptr);
    auto* web = page->getChildByTagAs<WebView>(PolicyPage::kWebViewTag);
    ASSERT_NE(web, nullptr);
    tick();  // the page is asked for in the next frame and shown in the one after
    // Nothing is stored in this test, so the built-in location applies. Comparing the whole list
    // also catches a second request.
    EXPECT_EQ(web->getRequestedURLs(), std::vector<std::string>{std::string("https://www.tessavon.com/legal/") + c.file});
    EXPECT_EQ(web->getAnchorPoint(), PointF(0.0f, 0.0f));
    EXPECT_EQ(web->getPosition(), PointF(0.0f, 0.0f));
    // The view fills the lower nine tenths; the title at 0.95 is centred in the tenth left above
    // it.
    EXPECT_EQ(web->getContentSize(), SizeF(W(), 0.9f * H()));
    EXPECT_EQ(web->getColor(), ColorRgb::BLACK);
    tick();
    EXPECT_EQ(web->getURL(), std::string("https://www.tessavon.com/legal/") + c.file);

    auto* title = page->getChildByTagAs<TextLabel>(PolicyPage::kTitleTag);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), c.title);
    EXPECT_EQ(title->getPosition(), PointF(W() / 2.0f, 0.95f * H()));
    auto* hand = page->getChildByTagAs<Button>(1004);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getPositionY(), std::floor(0.95f * H()));
    // The label is empty, hence the closing slash: "Terms/Start/" for the terms page.
    EXPECT_EQ(events(), std::vector<std::string>{std::string(c.category) + "/Start/"});
    EXPECT_TRUE(alerts().empty());
}

TEST_P(EachPolicyPage, OfflineAnAlertTakesThePagesPlaceOnEveryEntry) {
    const PageCase& c = GetParam();
    setNetworkReachable(false);
    TessavonLayerBase* page = openPage(c.scene);
    EXPECT_EQ(page->getChildByTag(PolicyPage::kWebViewTag), nullptr);
    EXPECT_EQ(page->getChildByTag(PolicyPage::kTitleTag), nullptr);
    // The hand button must stay even without a page, or there would be no way back on the screen.
    EXPECT_NE(page->getChildByTag(1004), nullptr);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].title, "No Internet Connectivity");
    EXPECT_EQ(alerts()[0].message, c.offlineMessage);
    EXPECT_EQ(alerts()[0].captions[0], "Ok");

    // Removing the layer drops its parent's reference, so this one keeps it alive until it is
    // added again.
    RefPtr<TessavonLayerBase> keep(page);
    Scene* scene = director()->getRunningScene();
    page->removeFromParent();
    // Adding the layer back makes it enter a second time, which must bring a second alert and a
    // second start event.
    scene->addChild(page, 0, 8888);
    EXPECT_EQ(alerts().size(), 2u);
    EXPECT_EQ(events().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Pages, EachPolicyPage, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return info.param.name; });

TEST_F(PolicyPages, TheHandButtonGoesBackToTheScreenBelow) {
    TessavonLayerBase* page = openPage(&PrivacyPolicyLayer::scene);
    tapAt(page->getChildByTag(1004)->getPosition());
    advance(0.05f);
    EXPECT_EQ(director()->getRunningScene(), home_);
}

TEST_F(PolicyPages, TheLocationComesFromTheSettingsWhenItIsASecureAddress) {
    struct Case {
        const char* stored;
        const char* address;
    };
    // The first two rows give the same address, since a slash is added only where it is missing.
    // The others fall back to the built-in location: a plain http scheme, a script, no host, and a
    // space in the host.
    const Case cases[] = {
        {"https://pages.example.org/docs", "https://pages.example.org/docs/PrivacyPolicy.html"},
        {"https://pages.example.org/docs/", "https://pages.example.org/docs/PrivacyPolicy.html"},
        {"http://pages.example.org/docs/", "https://www.tessavon.com/legal/PrivacyPolicy.html"},
        {"javascript:alert(1)//", "https://www.tessavon.com/legal/PrivacyPolicy.html"},
        {"https://", "https://www.tessavon.com/legal/PrivacyPolicy.html"},
        {"https://bad host/", "https://www.tessavon.com/legal/PrivacyPolicy.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        storeLocation(c.stored);
        EXPECT_EQ(PolicyPage::addressFor("PrivacyPolicy.html"), c.address);
    }
    EXPECT_TRUE(logged("The policy page location \"http://pages.example.org/docs/\" is not a secure address"));
}

TEST_F(PolicyPages, ABadLocationIsReadAndReportedOncePerPage) {
    storeLocation("http://pages.example.org/docs/");
    TessavonLayerBase* page = openPage(&PrivacyPolicyLayer::scene);
    auto* web = page->getChildByTagAs<WebView>(PolicyPage::kWebViewTag);
    tick(2);
    EXPECT_EQ(web->getURL(), "https://www.tessavon.com/legal/PrivacyPolicy.html");
    // A second load on the same site would bring a second report if the location were read again
    // for each navigation.
    web->navigate("https://www.tessavon.com/legal/cookies.html");
    tick(2);
    EXPECT_EQ(web->getURL(), "https://www.tessavon.com/legal/cookies.html");
    int reports = 0;
    for (const std::string& line : DesktopJavaSide::instance().loggedLines()) {
        if (line.find("is not a secure address") != std::string::npos) ++reports;
    }
    EXPECT_EQ(reports, 1);
}

TEST_F(PolicyPages, ThePageNeverLeavesItsSite) {
    storeLocation("https://pages.example.org/docs/");
    TessavonLayerBase* page = openPage(&PrivacyPolicyLayer::scene);
    auto* web = page->getChildByTagAs<WebView>(PolicyPage::kWebViewTag);
    tick(2);
    ASSERT_EQ(web->getURL(), "https://pages.example.org/docs/PrivacyPolicy.html");
    struct Case {
        const char* link;
        bool followed;
    };
    // The site is the secure scheme plus the whole host: the path may differ and the host's case
    // does not count, but a longer host that merely begins with the same text is another site.
    const Case links[] = {{"https://pages.example.org/docs/cookies.html", true},
                          {"https://PAGES.example.org/other", true},
                          {"https://elsewhere.example.com/docs/", false},
                          {"https://pages.example.org.elsewhere.com/", false},
                          {"http://pages.example.org/docs/cookies.html", false},
                          {"mailto:privacy@example.org", false}};
    for (const Case& link : links) {
        SCOPED_TRACE(link.link);
        const std::string before = web->getURL();
        web->navigate(link.link);
        tick(2);
        EXPECT_EQ(web->getURL(), link.followed ? std::string(link.link) : before);
    }
    EXPECT_TRUE(logged("The policy page stays on its site: https://elsewhere.example.com/docs/ is not loaded"));
}

}  // namespace
