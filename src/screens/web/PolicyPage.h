#pragma once
#include <string>

class TessavonLayerBase;

// What the privacy and terms pages share: the page's address, from the
// settings' page location (a secure address of a folder; a stored value that
// is not one is logged and the default used), a web view that never leaves
// that location's host, and the page itself.
class PolicyPage {
public:
    static const char* const kDefaultLocation;
    static constexpr int kWebViewTag = 100;
    static constexpr int kTitleTag = 101;

    struct Texts {
        std::string analyticsCategory;
        std::string titleKey;
        std::string offlineMessageKey;
        std::string fileName;
        std::string chinaFileName;
    };

    PolicyPage() = delete;

    // "https://host/folder/" from the settings, or the default.
    static std::string location();
    static std::string addressFor(const std::string& fileName);
    // True for a secure address on the host of that location.
    static bool staysOnHost(const std::string& url, const std::string& location);
    // The page's entry: its event, the hand button, and the web page with its
    // title, or the offline alert.
    static void enter(TessavonLayerBase* layer, const Texts& texts);
};
