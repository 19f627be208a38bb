/*
 * Answers questions about the running app and device by calling methods of one Java class, asking
 * again each time because nothing is cached here. The edition tests build on the package name, and
 * AppConstants picks its values from two of them. The last two functions work as a pair through
 * the settings store: one records the present time under a key, the other tells whether enough
 * seconds have passed since.
 */
#include "app/AppDetails.h"

#include "app/JNIHelper.h"
#include "engine/AndroidLog.h"
#include "engine/BoxedString.h"
#include "engine/EpochClock.h"
#include "engine/SettingsStore.h"

namespace {

std::string stringFromJava(const char* method) {
    // The text is copied out, so callers do not depend on the boxed string's lifetime. The result
    // is used without a null test, so the helper must return an object.
    return JNIHelper::invokeStringMethod(method, AppDetails::kJavaClass)->text();
}

bool isApp(const char* identifier) {
    std::string app = AppDetails::getAppIdentifier();
    // The whole identifier must match: "com.tessavon.quazzle" is a prefix of
    // "com.tessavon.quazzle2", and a prefix test would confuse the two editions.
    return app.size() == std::char_traits<char>::length(identifier) && app == identifier;
}

// The sibling apps' tests also leave a trace in the Android log.
bool isSiblingApp(const char* identifier) {
    std::string app = AppDetails::getAppIdentifier();
    // The wording is the same for all three sibling tests; the identifier at the end of the line
    // tells which one ran.
    AndroidLog::print(AndroidLog::ERROR, "AppDetails_Android", "Is vantrel app: %s and %s", app.c_str(), identifier);
    return app == identifier;
}

}  // namespace

// JNI writes class names with slashes instead of dots.
const char* const AppDetails::kJavaClass = "com/tessavon/nativeinfo/AppDetails";

std::string AppDetails::get() { return stringFromJava("get"); }

std::string AppDetails::getVersionName() { return stringFromJava("getVersionName"); }

bool AppDetails::isNetworkReachable() { return JNIHelper::invokeBoolMethod("isNetworkReachable", kJavaClass); }

std::string AppDetails::getAppIdentifier() { return stringFromJava("getPackageName"); }

bool AppDetails::isUserCountryIndia() { return JNIHelper::invokeBoolMethod("isUserCountryIndia", kJavaClass); }

bool AppDetails::isUserCountryBritain() { return JNIHelper::invokeBoolMethod("isUserCountryBritain", kJavaClass); }

bool AppDetails::isUserCountryUSA() { return JNIHelper::invokeBoolMethod("isUserCountryUSA", kJavaClass); }

// A fixed answer: the Java side is not asked, unlike in the three country tests above.
bool AppDetails::isUserCountryChina() { return false; }

std::string AppDetails::getSystemLanguageCode() { return stringFromJava("getSystemLanguageCode"); }

std::string AppDetails::getSystemRegionCode() { return stringFromJava("getSystemRegionCode"); }

std::string AppDetails::getSystemLocale() { return stringFromJava("getSystemLocale"); }

bool AppDetails::isQZ2PaidApp() { return isApp("com.tessavon.quazzle2"); }

bool AppDetails::isMPPaidApp() { return isApp("com.tessavon.quazzle_2_mp"); }

bool AppDetails::isQZ1PaidApp() { return isApp("com.tessavon.quazzle"); }

bool AppDetails::isVantrelPaidApp() { return isSiblingApp("com.tessavon.nimbrel"); }

bool AppDetails::isOskiroPaidApp() { return isSiblingApp("com.tessavon.nimbrel_quorrel"); }

bool AppDetails::isFerrowinPaidApp() { return isSiblingApp("com.tessavon.nimbrel_marrowind"); }

bool AppDetails::isIntervalElapsedFor(const std::string& settingsKey, std::int64_t seconds) {
    // A key that was never stored reads as 0, the epoch, so the interval normally counts as
    // elapsed on first use.
    std::int64_t last = SettingsStore::getInstance()->getIntegerForKey(settingsKey, 0);
    // The limit itself counts: with 1000 stored and 60 seconds asked for, 1059 gives false and
    // 1060 gives true.
    return EpochClock::nowEpochSeconds() - last >= seconds;
}

void AppDetails::setCurrentTimeFor(const std::string& settingsKey) {
    SettingsStore::getInstance()->setIntegerForKey(settingsKey, static_cast<int>(EpochClock::nowEpochSeconds()));
}
