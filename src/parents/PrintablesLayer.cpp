/*
 * Shows the printables web page inside the parents' area and decides what its links and script
 * messages may do. The caller sets size and mode first; entering then checks the network and
 * builds a web view for an address put together from stored settings and the logged-in learner's
 * grade. While the page lives, its navigation goes through shouldStartLoading, which sends store
 * and mail links out of the app, and its messages go through onScriptMessage, which passes
 * accepted addresses to the Java download.
 */
#include "parents/PrintablesLayer.h"

#include <cctype>

#include "app/AnalyticsConstants.h"
#include "app/AppDetails.h"
#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/Session.h"
#include "app/SettingsKeys.h"
#include "engine/Application.h"
#include "engine/BoxedString.h"
#include "engine/NotificationHub.h"
#include "engine/RefDictionary.h"
#include "engine/SettingsStore.h"
#include "engine/WebView.h"
#include "parents/PrintableGateway.h"
#include "screens/web/PolicyPage.h"
#include "services/EventTracker.h"
#include "ui/NativeAlert.h"

namespace {

const std::string kMailLink = "mailto";
const std::string kAppleStore = "https://itunes.apple.com/";
const std::string kAndroidStoreApp = "https://play.google.com/store/apps/details?id=";
const std::string kMarketApp = "market://details?id=";

// Accepts hexadecimal groups of 8, 4, 4, 4 and 12 characters joined by hyphens, so hyphens sit at
// positions 8, 13, 18 and 23 and the length is 36. Letters must be upper case: "a" is refused
// where "A" passes.
bool isGuid(const std::string& text) {
    const std::size_t groups[] = {8, 4, 4, 4, 12};
    std::size_t at = 0;
    for (std::size_t g = 0; g < 5; ++g) {
        if (g > 0) {
            if (at >= text.size() || text[at] != '-') return false;
            ++at;
        }
        for (std::size_t i = 0; i < groups[g]; ++i, ++at) {
            if (at >= text.size()) return false;
            const char c = text[at];
            // The cast matters because isdigit is undefined for negative values, which a plain
            // char can hold for non-ASCII bytes.
            if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F')) return false;
        }
    }
    // Characters left over after the last group make the text invalid.
    return at == text.size();
}

// A text shorter than the prefix compares as unequal, so no length check is needed.
bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

void openOutside(const std::string& url) {
    if (Application* application = Application::getInstance()) application->openURL(url);
}

}  // namespace

PrintablesLayer* PrintablesLayer::create() { return makeAutoreleased<PrintablesLayer>(); }

bool PrintablesLayer::init() { return TessavonLayerBase::init(); }

// Just stores the values: they are read on entry, so this has to be called before the layer enters
// a scene.
bool PrintablesLayer::initWithBackgroundContentSize(const SizeF& size, bool appsOnly) {
    backgroundContentSize_ = size;
    appsOnly_ = appsOnly;
    return true;
}

WebView* PrintablesLayer::getWebView() const { return getChildByTagAs<WebView>(kWebViewTag); }

// ---- the settings

std::string PrintablesLayer::siteAddress() {
    std::string stored = SettingsStore::getInstance()->getStringForKey(SettingsKeys::kPrintablesSiteAddress->text(),
                                                                      kDefaultSiteAddress);
    // Comparing the address with itself tests its form alone, as there is no second host to differ
    // from.
    if (!PolicyPage::staysOnHost(stored, stored)) {
        CLSLOG("The stored printables site address is not a secure address of a host: the default site is used");
        return kDefaultSiteAddress;
    }
    if (stored.back() != '/') stored += '/';
    return stored;
}

std::string PrintablesLayer::accessToken() {
    const std::string stored = SettingsStore::getInstance()->getStringForKey(
        SettingsKeys::kPrintablesAccessToken->text(), kDefaultAccessToken);
    // The token goes into the query without escaping, which suits this form, since it holds just
    // digits, letters and hyphens.
    if (!isGuid(stored)) {
        CLSLOG("The stored printables access token is not of its form: the default token is used");
        return kDefaultAccessToken;
    }
    return stored;
}

// "G3" gives "3". Codes outside G1 to G5, such as "G6", "G12" or an empty one, give "KG".
std::string PrintablesLayer::gradeIdFor(const std::string& gradeCode) {
    if (gradeCode.size() == 2 && gradeCode[0] == 'G' && gradeCode[1] >= '1' && gradeCode[1] <= '5') {
        return gradeCode.substr(1);
    }
    return "KG";
}

std::string PrintablesLayer::pageAddress(bool appsOnly) {
    BoxedString* gradeCode = Session::getSharedInstance()->getLoggedInStudentGradeCode();
    // A learner without a grade code counts as an empty code and so gets "KG". For "G2" the query
    // carries gradeId=2.
    std::string address = siteAddress() + "?token=" + accessToken() + "&isAndroid=true&gradeId=" +
                          gradeIdFor(gradeCode ? gradeCode->text() : std::string()) + "&isDownloadPrintableFlow=true";
    if (appsOnly) address += "&appsOnly=true&clearcache=true";
    return address;
}

// ---- the page

void PrintablesLayer::onEnter() {
    TessavonLayerBase::onEnter();
    setUserInteractionEnabled(true);
    EventTracker* tracker = EventTracker::defaultTracker();
    tracker->logAnalyticsEventWithCategoryWithActionWithLabel("Parent", "Printables", "Unknown");
    tracker->logMoveToStageWithInfoWithParameters(BoxedString::create("Printables"), nullptr, nullptr);
    setContentSize(backgroundContentSize_);
    RefDictionary* event = RefDictionary::create();
    event->set("EventName", BoxedString::create("Printables"));
    NotificationHub::getInstance()->post(AnalyticsConstants::kRaiseEvent, event);
    // Without a network no web view is made; the layer stays empty behind the message. The events
    // above are sent in either case.
    if (AppDetails::isNetworkReachable()) {
        addPrintablesWebPage();
        return;
    }
    NativeAlert::show(NSLocalizedString2("No Internet Connectivity")->text(),
                      NSLocalizedString2("Connect to internet to see the latest printables")->text(),
                      getLocaleText("Ok"));
}

void PrintablesLayer::addPrintablesWebPage() {
    createActivityIndicator();
    WebView* page = WebView::create();
    page->loadURL(pageAddress(appsOnly_));
    // The result decides whether the web view goes on: false stops the load inside the page.
    page->setOnShouldStartLoading([this](WebView*, const std::string& url) { return shouldStartLoading(url); });
    // The view starts hidden under the activity indicator and is revealed here, so a half-loaded
    // page is not seen. After a failure the indicator goes too, but the view is not revealed.
    page->setOnDidFinishLoading([this](WebView* view, const std::string&) {
        removeActivityIndicator();
        view->setVisible(true);
    });
    page->setOnDidFailLoading([this](WebView*, const std::string&) {
        removeActivityIndicator();
        NativeAlert::show(NSLocalizedString2("Failed")->text(),
                          NSLocalizedString2("Failed loading the printables, please try again after some time.")->text(),
                          NSLocalizedString2("Ok")->text());
    });
    page->setOnJSCallback([this](WebView* view, const std::string& message) { onScriptMessage(view, message); });
    page->setColor(ColorRgb::BLACK);
    page->setAnchorPoint(PointF(0.0f, 0.0f));
    page->setPosition(PointF(0.0f, 0.0f));
    page->setContentSize(backgroundContentSize_);
    page->setVisible(false);
    addChild(page, 0, kWebViewTag);
}

bool PrintablesLayer::shouldStartLoading(const std::string& url) {
    // Mail and Apple store links are opened by the system unchanged, and the page stays where it
    // is.
    if (startsWith(url, kMailLink) || startsWith(url, kAppleStore)) {
        openOutside(url);
        return false;
    }
    if (startsWith(url, kAndroidStoreApp)) {
        openOutside(kMarketApp + url.substr(kAndroidStoreApp.size()));
        return false;
    }
    return true;
}

void PrintablesLayer::onScriptMessage(WebView* view, const std::string& message) {
    if (message.empty()) return;
    // The site is read once, so the sending page and the requested address are checked against the
    // same host.
    const std::string site = siteAddress();
    // The sender is judged by the view's address at this moment, since the web view may have
    // followed a link to another site by the time a message arrives.
    if (view == nullptr || !PolicyPage::staysOnHost(view->getURL(), site)) {
        CLSLOG("A printables message was left alone: the page that sent it is not on the printables site");
        return;
    }
    // A page on the site can still name an address elsewhere, so the message itself has to pass
    // the same test before it reaches the download.
    if (!PolicyPage::staysOnHost(message, site)) {
        CLSLOG("A printables message was left alone: it is not a secure address on the printables site");
        return;
    }
    tessavon::printable::PrintableGateway::getInstance()->downloadPDF(message);
}
