/*
 * Works out where the policy pages live and shows one of them in a web view on a given layer. The
 * stored location is checked and completed with a slash, then serves both to build the page's
 * address and to decide which later loads are allowed. Both decisions rest on secureHostOf, which
 * returns an empty string for an address it does not accept.
 */
#include "screens/web/PolicyPage.h"

#include <cmath>

#include "app/AppDetails.h"
#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/SettingsKeys.h"
#include "engine/SettingsStore.h"
#include "engine/TextLabel.h"
#include "engine/WebView.h"
#include "services/EventTracker.h"
#include "ui/FontUtil.h"
#include "ui/NativeAlert.h"
#include "ui/TessavonLayerBase.h"

namespace {

const std::string kSecureScheme = "https://";

// The host of a secure address ("" when it is not one), lower case.
std::string secureHostOf(const std::string& url) {
    // The scheme must match exactly, in lower case; an address with another one has no host here.
    if (url.compare(0, kSecureScheme.size(), kSecureScheme) != 0) return std::string();
    const std::size_t start = kSecureScheme.size();
    // The host ends at the first slash, question mark or hash, or at the end of the text when none
    // follows.
    const std::size_t end = url.find_first_of("/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    for (char& c : host) {
        // A port stays part of the host, so AB.C:80 becomes ab.c:80 and differs from ab.c. Another
        // character, such as the @ of a user name, rejects the whole address.
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':';
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        } else if (!allowed) {
            return std::string();
        }
    }
    return host;
}

}  // namespace

const char* const PolicyPage::kDefaultLocation = "https://www.tessavon.com/legal/";

std::string PolicyPage::location() {
    std::string stored =
        SettingsStore::getInstance()->getStringForKey(SettingsKeys::kPolicyPagesLocation->text(), kDefaultLocation);
    if (secureHostOf(stored).empty()) {
        CLSLOG("The policy page location \"%s\" is not a secure address: using %s", stored.c_str(), kDefaultLocation);
        return kDefaultLocation;
    }
    // The text cannot be empty here, since a host was found in it, so back() is valid. The slash
    // lets a file name be appended directly.
    if (stored.back() != '/') stored += '/';
    return stored;
}

std::string PolicyPage::addressFor(const std::string& fileName) { return location() + fileName; }

bool PolicyPage::staysOnHost(const std::string& url, const std::string& location) {
    const std::string host = secureHostOf(url);
    // Without the first test, two rejected addresses would both give an empty host and count as
    // equal.
    return !host.empty() && host == secureHostOf(location);
}

void PolicyPage::enter(TessavonLayerBase* layer, const Texts& texts) {
    const SizeF window = layer->getSzWin();
    const float W = window.width;
    const float H = window.height;
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(texts.analyticsCategory, "Start",
                                                                                     "");
    // Set up before the network check, so the offline case has the button too.
    layer->setupHandButton(static_cast<int>(std::floor(0.95f * H)));
    if (!AppDetails::isNetworkReachable()) {
        NativeAlert::show(getLocaleText("No Internet Connectivity"), getLocaleText(texts.offlineMessageKey),
                          getLocaleText("Ok"));
        return;
    }
    // Read once: the page and every link it follows answer to the same site.
    const std::string site = location();
    WebView* page = WebView::create();
    // The site is captured by value because the callback outlives this call. It is installed
    // before loadURL so that it is in place for the first load.
    page->setOnShouldStartLoading([site](WebView*, const std::string& url) {
        if (staysOnHost(url, site)) return true;
        CLSLOG("The policy page stays on its site: %s is not loaded", url.c_str());
        return false;
    });
    page->setColor(ColorRgb::BLACK);
    page->setAnchorPoint(PointF(0.0f, 0.0f));
    page->setPosition(PointF(0.0f, 0.0f));
    // Leaves the top tenth free: with a height of 600 the page ends at 540 and the title is
    // centred at 570.
    page->setContentSize(SizeF(W, 0.9f * H));
    page->loadURL(site + (AppDetails::isUserCountryChina() ? texts.chinaFileName : texts.fileName));
    layer->addChild(page, 0, kWebViewTag);

    TextLabel* title = TextLabel::create(getLocaleText(texts.titleKey), FontUtil::headerFont()->text(),
                                         static_cast<float>(FontUtil::mediumFontSize()));
    title->setTextColor(ColorRgba::WHITE);
    title->setAnchorPoint(PointF(0.5f, 0.5f));
    title->setPosition(PointF(W / 2.0f, 0.95f * H));
    layer->addChild(title, 0, kTitleTag);
}
