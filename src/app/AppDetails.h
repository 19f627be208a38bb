#pragma once
#include <cstdint>
#include <string>

// Facts about the device, the user's country and language and the installed
// app, from the Java side ("com/tessavon/nativeinfo/AppDetails"); the edition
// tests by package identifier; two small interval helpers over the settings
// store. Nothing is cached: every call asks again.
class AppDetails {
public:
    static const char* const kJavaClass;

    static std::string get();  // the device details
    static std::string getVersionName();
    static bool isNetworkReachable();
    static std::string getAppIdentifier();  // the package identifier
    static bool isUserCountryIndia();
    static bool isUserCountryBritain();
    static bool isUserCountryUSA();
    static bool isUserCountryChina();  // false on this platform
    static std::string getSystemLanguageCode();
    static std::string getSystemRegionCode();
    static std::string getSystemLocale();

    // Exact, case-sensitive comparisons of the package identifier.
    static bool isQZ2PaidApp();       // "com.tessavon.quazzle2", the story edition
    static bool isMPPaidApp();        // "com.tessavon.quazzle_2_mp", the multiplayer edition
    static bool isQZ1PaidApp();       // "com.tessavon.quazzle"
    static bool isVantrelPaidApp();   // "com.tessavon.nimbrel"
    static bool isOskiroPaidApp();    // "com.tessavon.nimbrel_quorrel"
    static bool isFerrowinPaidApp();  // "com.tessavon.nimbrel_marrowind"

    // True when now minus the epoch seconds stored under the key (0 when
    // absent) is at least the given number of seconds.
    static bool isIntervalElapsedFor(const std::string& settingsKey, std::int64_t seconds);
    // Stores now (epoch seconds) under the key.
    static void setCurrentTimeFor(const std::string& settingsKey);
};
