#pragma once
#include <string>

#include "engine/Geometry.h"
#include "ui/TessavonLayerBase.h"

class WebView;

// The printables site (worksheets to download and print) in an embedded web
// page that fills the size it is given. The page's address carries the
// access token, the platform, the learner's grade and whether only games are
// listed; mail and store links go to the platform instead of the page. A
// worksheet's address, sent by the page as a script message, goes to the
// Java side's download, but only from a page of the configured site and only
// for a secure address on that site. The site's address and the token are
// settings; no log line holds either.
class PrintablesLayer : public TessavonLayerBase {
public:
    static constexpr int kWebViewTag = 100;
    static constexpr const char* kDefaultSiteAddress = "https://printables.tessavon.com/";
    static constexpr const char* kDefaultAccessToken = "BBDCA7AD-D099-432A-BEDC-48BF9222203D";

    static PrintablesLayer* create();

    void onEnter() override;
    std::string className() const override { return "PrintablesLayer"; }

    // Stores the size and the flag; answers true.
    virtual bool initWithBackgroundContentSize(const SizeF& size, bool appsOnly);
    virtual void addPrintablesWebPage();

    bool getAppsOnly() const { return appsOnly_; }
    const SizeF& getBackgroundContentSize() const { return backgroundContentSize_; }
    WebView* getWebView() const;

    // The settings, or their defaults when a stored value is not of its form
    // (a secure address of a host ending in "/"; five groups of 8, 4, 4, 4
    // and 12 upper-case hexadecimal digits joined by "-").
    static std::string siteAddress();
    static std::string accessToken();
    // The page's address for the logged-in learner's grade.
    static std::string pageAddress(bool appsOnly);
    // "1" to "5" for the grade codes "G1" to "G5", "KG" for anything else.
    static std::string gradeIdFor(const std::string& gradeCode);

    bool init() override;
    PrintablesLayer() = default;

private:
    bool shouldStartLoading(const std::string& url);
    void onScriptMessage(WebView* view, const std::string& message);

    SizeF backgroundContentSize_;
    bool appsOnly_ = false;
};
