#pragma once
#include <string>
#include <vector>

// What the desktop's Java side answers; the host fills it from its options.
struct DesktopJavaSideConfig {
    std::string packageName = "com.tessavon.quazzle2";
    std::string versionName = "1.0";
    std::string deviceDetails = "desktop";  // AppDetails.get
    std::string languageCode = "en";
    std::string regionCode = "US";  // India "IN", Britain "GB" and the USA "US" answer the country tests
    std::string locale = "en_US";
    bool networkReachable = false;  // this machine makes no network calls
    bool isTablet = false;
    bool isLargeTablet = false;
    // Where the two key-value stores live; empty: the writable folder at the
    // time of each call.
    std::string dataFolder;
    bool echoLogToStandardOutput = true;
    long long installedAppCount = 1;  // Analytics.getInstalledAppCount
};

// The desktop stand-in for the application's Java classes: registers their
// static methods with the desktop JavaBridge backend and answers them from the
// configuration. The local and device-wide stores are the files
// "java_local_store.prefs" and "java_global_store.prefs" in the data folder.
class DesktopJavaSide {
public:
    static const char* const kLocalStoreFile;
    static const char* const kGlobalStoreFile;
    // The migration driver ("migrate" of com/tessavon/quazzle2/migration/AppMigratorWrapper)
    // records each step that has run in the local store under this prefix and
    // the step's number, with the value "true".
    static const char* const kMigrationStepKeyPrefix;

    static DesktopJavaSide& instance();

    // Installs the desktop VM (with a fresh activity context) and registers
    // every handler. Calling it again replaces the configuration.
    void install(const DesktopJavaSideConfig& config = DesktopJavaSideConfig());
    DesktopJavaSideConfig config() const;
    void setConfig(const DesktopJavaSideConfig& config);  // read at each call

    // TessavonLogger.LOG lines as received (each ends in a line feed).
    std::vector<std::string> loggedLines() const;
    void clearLoggedLines();
    int navigateToHomeCount() const;
    // Calls of the analytics delivery (Logger start, updateUserProfile,
    // onRaiseEvent) with their JSON text, in order.
    struct AnalyticsCall {
        std::string method;
        std::string payload;
    };
    std::vector<AnalyticsCall> analyticsCalls() const;
    void clearAnalyticsCalls();

    // The native alert dialogs shown (showNativeAlert of the alert class),
    // with the identifier each was given ("alert-1", "alert-2", ...).
    struct ShownAlert {
        std::string alertId;
        std::string title;
        std::string message;
        std::vector<std::string> captions;  // cancel, second, third
    };
    std::vector<ShownAlert> shownAlerts() const;
    void clearShownAlerts();
    // The in-app rating dialogs asked for (showInAppRatingPopup of the
    // rating class), with the argument of each.
    std::vector<std::string> ratingDialogsShown() const;
    void clearRatingDialogsShown();
    // The user closes a dialog: the native callback runs on a thread of its
    // own, as the platform's UI thread would call it; `which` is the
    // platform's button number (-1 positive, -2 negative).
    void dismissAlert(const std::string& alertId, int which);

    // The worksheet addresses handed to the printables download
    // (downloadPDF of com/tessavon/printables/PrintableController), in order.
    // Nothing is fetched on this machine.
    std::vector<std::string> printableDownloads() const;
    void clearPrintableDownloads();

    std::string localStorePath() const;
    std::string globalStorePath() const;

private:
    DesktopJavaSide() = default;
    struct Impl;
    Impl& impl() const;
};
