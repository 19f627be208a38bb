// The printables page: the site's address for the learner, mail and store
// links handed to the platform, worksheet downloads only from the configured
// site, and the full-screen form with its close button.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "SkillPagesFixture.h"
#include "app/SettingsKeys.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/JavaBridgeDesktop.h"
#include "engine/TextLabel.h"
#include "engine/WebView.h"
#include "parents/PrintableGateway.h"
#include "parents/PrintablesLayer.h"
#include "parents/PrintablesScene.h"

namespace {

// The slash at the end belongs to the value: the expected page address is built by appending
// "?token=" straight after it. The settings table below repeats this text as a literal, so a new
// default has to be changed in both places.
const std::string kSite = "https://printables.tessavon.com/";
// The address test proves that this is the token in use when none is stored, and that is what
// gives the log checks for it their meaning.
const std::string kToken = "BBDCA7AD-D099-432A-BEDC-48BF9222203D";

class Printables : public SkillPagesFixture {
protected:
    // The Java side is a shared instance, so worksheets recorded by an earlier test are cleared
    // here; otherwise the exact comparisons with downloads() could count them. The base set-up
    // runs first. The network is up by default, and a test that wants it down switches it off
    // before it creates a page.
    void SetUp() override {
        SkillPagesFixture::SetUp();
        setNetworkReachable(true);
        DesktopJavaSide::instance().clearPrintableDownloads();
    }

    // Builds the layer at 0.89 of the screen height and puts it in a scene. On return the web view
    // is still hidden behind its indicator, so a test that needs the shown page goes through
    // loaded().
    PrintablesLayer* page(bool appsOnly = false) {
        PrintablesLayer* layer = PrintablesLayer::create();
        layer->initWithBackgroundContentSize(SizeF(W(), 0.89f * H()), appsOnly);
        sceneWith(layer);
        return layer;
    }
    // The page as the web view shows it once its first load has finished.
    WebView* loaded(PrintablesLayer* layer) {
        // Two ticks are what the first load needs to finish here; the checks on the address and on
        // visibility come after them.
        tick(2);
        return layer->getWebView();
    }
    // Returns a copy of the list as it stands at the call, so a test calls it again after each
    // step instead of keeping an earlier result.
    static std::vector<std::string> downloads() { return DesktopJavaSide::instance().printableDownloads(); }
    // A plain substring search that prints the offending line on failure. The text must not be
    // empty: an empty string is found at position 0 of any line, so the check would fail as soon
    // as something had been logged.
    static void expectNoLogLineHolds(const std::string& text) {
        for (const std::string& line : DesktopJavaSide::instance().loggedLines()) {
            EXPECT_EQ(line.find(text), std::string::npos) << line;
        }
    }
};

struct Grade {
    const char* code;
    const char* gradeId;
};

TEST_F(Printables, TheAddressCarriesTheTokenThePlatformAndTheLearnersGrade) {
    // Codes outside the known grades fall back to KG, the empty one included. "G33" is there
    // because it begins like "G3": a match on the first two characters would give 3, while the
    // whole code has to match.
    for (const Grade& g : {Grade{"G3", "3"}, Grade{"G1", "1"}, Grade{"G5", "5"}, Grade{"KG", "KG"}, Grade{"", "KG"},
                           Grade{"G6", "KG"}, Grade{"G33", "KG"}}) {
        SCOPED_TRACE(g.code);
        EXPECT_EQ(PrintablesLayer::gradeIdFor(g.code), g.gradeId);
    }
    // The whole string is compared, so the order of the parameters counts too. The grade 1 comes
    // from the learner whom the fixture has logged in.
    const std::string base = kSite + "?token=" + kToken + "&isAndroid=true&gradeId=1&isDownloadPrintableFlow=true";
    EXPECT_EQ(PrintablesLayer::pageAddress(false), base);
    EXPECT_EQ(PrintablesLayer::pageAddress(true), base + "&appsOnly=true&clearcache=true");
    // Ending the session comes last because the two comparisons above need the learner. The search
    // text has an ampersand on both sides, so it matches the complete parameter and not the start
    // of a longer value.
    Session::getSharedInstance()->terminateSession();
    EXPECT_NE(PrintablesLayer::pageAddress(false).find("&gradeId=KG&"), std::string::npos) << "nobody logged in";
}

// One row of stored settings and the values expected back. A null siteAddress or token means that
// nothing is stored under that key; refused says whether a log line about falling back to the
// default is expected.
struct Setting {
    const char* name;
    const char* siteAddress;
    const char* token;
    const char* site;     // what is used
    const char* tokenUsed;
    bool refused;
};

// GoogleTest finds this overload through the namespace of Setting and prints the row's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const Setting& setting, std::ostream* out) { *out << setting.name; }

class PrintablesSettings : public Printables, public ::testing::WithParamInterface<Setting> {};

TEST_P(PrintablesSettings, TheSiteAndTheTokenAreSettingsOfTheirForm) {
    const Setting& s = GetParam();
    SettingsStore* settings = SettingsStore::getInstance();
    if (s.siteAddress) settings->setStringForKey(SettingsKeys::kPrintablesSiteAddress->text(), s.siteAddress);
    if (s.token) settings->setStringForKey(SettingsKeys::kPrintablesAccessToken->text(), s.token);
    // Both values are read before the log is checked, so that a refusal met while reading them has
    // been logged by then.
    EXPECT_EQ(PrintablesLayer::siteAddress(), s.site);
    EXPECT_EQ(PrintablesLayer::accessToken(), s.tokenUsed);
    EXPECT_EQ(logged("the default"), s.refused);
    // Holds for accepted and refused values alike: the message about a refusal may say that the
    // default is used but must not quote what was stored.
    if (s.siteAddress) expectNoLogLineHolds(s.siteAddress);
    if (s.token) expectNoLogLineHolds(s.token);
}

// The accepted site is stored without a slash at its end and comes back with one. Each refused row
// has a single flaw: a site without https, a token in lower case, a token with four groups instead
// of five. The row names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stored, PrintablesSettings,
    ::testing::Values(
        Setting{"Defaults", nullptr, nullptr, "https://printables.tessavon.com/", "BBDCA7AD-D099-432A-BEDC-48BF9222203D",
                false},
        Setting{"AnotherSecureSite", "https://sheets.example.org/kids", "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9",
                "https://sheets.example.org/kids/", "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9", false},
        Setting{"APlainSite", "http://sheets.example.org/", nullptr, "https://printables.tessavon.com/",
                "BBDCA7AD-D099-432A-BEDC-48BF9222203D", true},
        Setting{"ALowerCaseToken", nullptr, "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9", "https://printables.tessavon.com/",
                "BBDCA7AD-D099-432A-BEDC-48BF9222203D", true},
        Setting{"AShortToken", nullptr, "0A1B2C3D-4E5F-6071-8293", "https://printables.tessavon.com/",
                "BBDCA7AD-D099-432A-BEDC-48BF9222203D", true}),
    [](const ::testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });

TEST_F(Printables, OnlineThePageLoadsHiddenBehindTheIndicatorAndThenShows) {
    PrintablesLayer* layer = page();
    EXPECT_EQ(events().back(), "Parent/Printables/Unknown");
    EXPECT_EQ(screenViews().back(), "Printables");
    EXPECT_EQ(raised().back(), "Printables:");
    EXPECT_EQ(layer->getContentSize(), SizeF(W(), 0.89f * H()));
    // The same pointer is used before and after the load, so the test also shows that the view is
    // revealed in place and not replaced by another.
    WebView* web = layer->getWebView();
    ASSERT_NE(web, nullptr);
    EXPECT_FALSE(web->isVisible());
    EXPECT_NE(layer->getChildByTag(TessavonLayerBase::kActivityIndicatorTag), nullptr);
    EXPECT_EQ(web->getContentSize(), SizeF(W(), 0.89f * H()));
    EXPECT_EQ(web->getAnchorPoint(), PointF(0.0f, 0.0f));
    loaded(layer);
    EXPECT_EQ(web->getURL(), PrintablesLayer::pageAddress(false));
    EXPECT_TRUE(web->isVisible());
    EXPECT_EQ(layer->getChildByTag(TessavonLayerBase::kActivityIndicatorTag), nullptr);
    expectNoLogLineHolds(kToken);
}

TEST_F(Printables, OfflineOrFailingThePageSaysSoAndShowsNothing) {
    // Has to come before page(), because the layer is expected to have no web view at all when it
    // is set up offline.
    setNetworkReachable(false);
    PrintablesLayer* offline = page();
    EXPECT_EQ(offline->getWebView(), nullptr);
    // An assertion and not an expectation, since the next lines index the list and must not run on
    // an empty one.
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].title, "No Internet Connectivity");
    EXPECT_EQ(alerts()[0].message, "Connect to internet to see the latest printables");
    EXPECT_EQ(events().back(), "Parent/Printables/Unknown") << "the visit is logged all the same";

    setNetworkReachable(true);
    // This layer joins the scene that already holds the offline one. Alerts add up over the test,
    // so the failure is the second entry, at index 1.
    PrintablesLayer* failing = PrintablesLayer::create();
    failing->initWithBackgroundContentSize(SizeF(W(), H()), false);
    director()->getRunningScene()->addChild(failing);
    // Set before the ticks in which the load would otherwise finish. Afterwards the indicator must
    // be gone although the view stays hidden, so that a failed page does not seem to be loading
    // still.
    failing->getWebView()->setDesktopLoadsFail(true);
    tick(2);
    ASSERT_EQ(alerts().size(), 2u);
    EXPECT_EQ(alerts()[1].title, "Failed");
    EXPECT_EQ(alerts()[1].message, "Failed loading the printables, please try again after some time.");
    EXPECT_FALSE(failing->getWebView()->isVisible());
    EXPECT_EQ(failing->getChildByTag(TessavonLayerBase::kActivityIndicatorTag), nullptr);
}

struct Link {
    const char* name;
    const char* url;
    const char* opened;  // handed to the platform, or null when the page loads it
};

// One web view serves all the rows. The Android store row is the one whose address changes on the
// way: the web link becomes a market link with the same id, while mail and the Apple store are
// passed on as they are.
TEST_F(Printables, MailAndStoreLinksGoToThePlatformAndEverythingElseLoads) {
    WebView* web = loaded(page());
    for (const Link& link :
         {Link{"mail", "mailto:sheets@tessavon.com", "mailto:sheets@tessavon.com"},
          Link{"Apple store", "https://itunes.apple.com/app/id123", "https://itunes.apple.com/app/id123"},
          Link{"Android store", "https://play.google.com/store/apps/details?id=com.tessavon.quazzle2",
               "market://details?id=com.tessavon.quazzle2"},
          Link{"another sheet", "https://printables.tessavon.com/sheets/2", nullptr}}) {
        SCOPED_TRACE(link.name);
        // The list of opened addresses is static and would still hold the previous row's entry,
        // which would break both the one-element comparison and the check for none.
        Application::clearOpenedURLs();
        web->navigate(link.url);
        tick(2);
        if (link.opened) {
            EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{link.opened});
            // The page must not also go to a link that the platform has taken.
            EXPECT_NE(web->getURL(), link.url);
        } else {
            EXPECT_TRUE(Application::openedURLs().empty());
            EXPECT_EQ(web->getURL(), link.url);
        }
    }
}

struct Message {
    const char* name;
    const char* pageShown;  // where the page has gone first, or null for the first page
    const char* text;
    bool downloads;
};

void PrintTo(const Message& message, std::ostream* out) { *out << message.name; }

class PrintablesMessages : public Printables, public ::testing::WithParamInterface<Message> {};

TEST_P(PrintablesMessages, AWorksheetIsDownloadedOnlyFromTheSiteAndOnlyForASecureAddressOnIt) {
    const Message& m = GetParam();
    WebView* web = loaded(page());
    if (m.pageShown) {
        web->navigate(m.pageShown);
        tick(2);
        // Stops the row if the page did not move. Without this, the row for a page off the site
        // would send its message from the site itself and test something else.
        ASSERT_EQ(web->getURL(), m.pageShown);
    }
    web->sendScriptMessage(m.text);
    tick();
    if (m.downloads) {
        // Compares the complete list, so a second download or an altered address fails as well.
        EXPECT_EQ(downloads(), std::vector<std::string>{m.text});
    } else {
        EXPECT_TRUE(downloads().empty());
    }
    // The row with the empty message is left out because an empty text is found in any log line.
    if (*m.text != '\0') expectNoLogLineHolds(m.text);
    expectNoLogLineHolds(kToken);
}

// The refused rows differ from the first in one respect each. The look-alike host begins with the
// site's host name but goes on into another domain, so comparing the start of the name is not
// enough. The row from a page off the site sends the same text as the first row, so its refusal
// can come only from the page that sent it.
INSTANTIATE_TEST_SUITE_P(
    Messages, PrintablesMessages,
    ::testing::Values(
        Message{"AWorksheetOfTheSite", nullptr, "https://printables.tessavon.com/pdf/tables-of-3.pdf", true},
        Message{"AWorksheetFromAnotherPageOfTheSite", "https://printables.tessavon.com/grade/3",
                "https://printables.tessavon.com/pdf/tables-of-3.pdf", true},
        Message{"APlainAddress", nullptr, "http://printables.tessavon.com/pdf/tables-of-3.pdf", false},
        Message{"AnotherHost", nullptr, "https://elsewhere.example.com/pdf/tables-of-3.pdf", false},
        Message{"ALookAlikeHost", nullptr, "https://printables.tessavon.com.example.com/a.pdf", false},
        Message{"NotAnAddress", nullptr, "tables-of-3.pdf", false},
        Message{"FromAPageOffTheSite", "https://elsewhere.example.com/",
                "https://printables.tessavon.com/pdf/tables-of-3.pdf", false},
        Message{"Empty", nullptr, "", false}),
    [](const ::testing::TestParamInfo<Message>& info) { return std::string(info.param.name); });

TEST_F(Printables, TheGatewayHandsTheAddressToTheJavaSideOnce) {
    tessavon::printable::PrintableGateway* gateway = tessavon::printable::PrintableGateway::getInstance();
    EXPECT_EQ(gateway, tessavon::printable::PrintableGateway::getInstance());
    // The single call is seen from two sides: the address that the Java side recorded and the
    // number of calls that went through the bridge.
    gateway->downloadPDF("https://printables.tessavon.com/pdf/a.pdf");
    EXPECT_EQ(downloads(), std::vector<std::string>{"https://printables.tessavon.com/pdf/a.pdf"});
    EXPECT_EQ(JavaBridgeDesktop::instance().callsTo("com/tessavon/printables/PrintableController", "downloadPDF").size(),
              1u);
    // With the class gone the method cannot be looked up. The call must then log the message,
    // matched letter for letter, and return, leaving the count at the one download made before.
    JavaBridgeDesktop::instance().unregisterClass("com/tessavon/printables/PrintableController");
    gateway->downloadPDF("https://printables.tessavon.com/pdf/b.pdf");
    EXPECT_TRUE(logged("Coudl not find the method downloadPDF"));
    EXPECT_EQ(downloads().size(), 1u);
}

// ---- the full-screen form

class PrintablesScreen : public Printables {
protected:
    // Pushes the screen over the running scene, or over a new one if none runs, so that there is a
    // scene to go back to. The tick lets the push take effect before the layer is looked up. The
    // result can be null, so callers assert on it first.
    PrintablesScene* open(bool appsOnly) {
        home_ = director()->getRunningScene() ? director()->getRunningScene() : runScene();
        director()->pushScene(PrintablesScene::scene(appsOnly));
        tick();
        return director()->getRunningScene()->getChildByTagAs<PrintablesScene>(PrintablesScene::kLayerTag);
    }
    Scene* home_ = nullptr;
};

TEST_F(PrintablesScreen, TheScreenHoldsThePageUnderItsTitleAndCloseButton) {
    for (bool appsOnly : {false, true}) {
        SCOPED_TRACE(appsOnly);
        PrintablesScene* screen = open(appsOnly);
        ASSERT_NE(screen, nullptr);
        auto* layer = screen->getChildByTagAs<PrintablesLayer>(PrintablesScene::kPageTag);
        ASSERT_NE(layer, nullptr);
        // The page takes 0.9 of the height and the remaining 0.1 is the title band. With a height
        // of 1000 the band is 100 and the title's centre lies at 950, halfway up the band.
        EXPECT_EQ(layer->getBackgroundContentSize(), SizeF(W(), 0.9f * H()));
        EXPECT_EQ(layer->getAppsOnly(), appsOnly);
        auto* title = screen->getChildByNameAs<TextLabel>("title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), appsOnly ? "More Math Games" : "Quazzle Activities");
        EXPECT_EQ(title->getPosition(), PointF(W() / 2.0f, H() - 0.05f * H()));
        auto* close = screen->getChildByNameAs<Button>("closeButton");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->getLocalZOrder(), 1011);
        const float band = 0.1f * H();
        // The button is scaled to 0.7 of the band, and the gap to its left equals the gap above
        // and below it. With a band of 100 and a square button of 140, the scale is 0.5, the gap
        // 15 and the centre 15 + 35 = 50.
        const float scale = 0.7f * band / close->getContentSize().height;
        EXPECT_NEAR(close->getPositionX(),
                    (band - scale * close->getContentSize().height) / 2.0f + scale * close->getContentSize().width / 2.0f,
                    0.01f);
        // Goes back to the root scene so that the second pass opens its screen from the same
        // starting point and does not find the first one still running.
        director()->popToRootScene();
        tick();
    }
}

TEST_F(PrintablesScreen, ADoubleTapOnCloseClosesOnceAndLogsOnce) {
    runScene();
    // A scene between the root and the screen makes a double pop visible: one pop ends on this
    // scene, two would end on the root.
    Scene* below = Scene::create();
    director()->pushScene(below);
    director()->pushScene(PrintablesScene::scene(false));
    tick();
    auto* screen = director()->getRunningScene()->getChildByTagAs<PrintablesScene>(PrintablesScene::kLayerTag);
    ASSERT_NE(screen, nullptr);
    auto* close = screen->getChildByNameAs<Button>("closeButton");
    ASSERT_NE(close, nullptr);
    // Taken once, before the first tap, so that both taps land on the same point.
    const PointF at = close->getPosition();
    tapAt(at);
    tapAt(at);  // in the same frame, before the pop takes effect
    tick();
    EXPECT_EQ(director()->getRunningScene(), below) << "one scene popped";
    EXPECT_EQ(std::count(events().begin(), events().end(), "Printables/printablesCloseAction/"), 1);
    EXPECT_EQ(std::count(screenViews().begin(), screenViews().end(), "printablesCloseAction"), 1);
}

// Here the screen is the root itself. The tap is still logged, but the stack must keep its one
// scene, as popping it would leave the director with nothing to run.
TEST_F(PrintablesScreen, AloneOnTheStackCloseDoesNotPopTheLastScene) {
    runScene(PrintablesScene::scene(false));
    auto* screen = director()->getRunningScene()->getChildByTagAs<PrintablesScene>(PrintablesScene::kLayerTag);
    ASSERT_NE(screen, nullptr);
    tapAt(screen->getChildByNameAs<Button>("closeButton")->getPosition());
    tick();
    EXPECT_EQ(director()->getStackDepth(), 1u);
    EXPECT_EQ(std::count(events().begin(), events().end(), "Printables/printablesCloseAction/"), 1);
}

}  // namespace
