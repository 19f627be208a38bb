/*
 * Answers the application's static Java calls on the desktop. install() registers a C++ handler
 * per method with the bridge; the handlers read the configuration at the time of the call, record
 * requests for the host to read back, or work on the two preference files. Two mutexes guard the
 * shared state: `mutex` covers the configuration and the recorded calls, `storeMutex` the
 * preference files. A store handler holds `storeMutex` while its path lookup takes `mutex`, so
 * code holding `mutex` must not take `storeMutex`. The migration driver uses the local store as
 * its memory of finished steps.
 */
#include "platform/DesktopJavaSide.h"

#include <sys/stat.h>

#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "app/CLSLOG.h"
#include "app/PersonalDataMask.h"
#include "data/SQLDataStore.h"
#include "data/migrations/AppMigratorWrapperEntryPoints.h"
#include "engine/FileAccess.h"
#include "engine/JavaBridge.h"
#include "engine/JavaBridgeDesktop.h"
#include "json/Json.h"
#include "platform/DesktopPreferenceFile.h"
#include "platform/PlatformConfig.h"
#include "ui/NativeAlert.h"

namespace {

// Class names in JNI form, with slashes in place of dots.
const char* kAppDetails = "com/tessavon/nativeinfo/AppDetails";
const char* kLogger = "com/tessavon/nativeinfo/TessavonLogger";
const char* kLocalStore = "com/tessavon/configuration/SharedPreferenceWrapper";
const char* kGlobalStore = "com/tessavon/configuration/GlobalSharedPreferenceWrapper";
const char* kUtils = "com/tessavon/quazzle2/utils/Utils";
const char* kAnalyticsLogger = "com/tessavon/analytics/Logger";
const char* kAnalytics = "com/tessavon/analytics/Analytics";
const char* kRatingDialog = "com/tessavon/rating/RatingController";
const char* kPrintables = "com/tessavon/printables/PrintableController";

// The echo of an analytics payload on standard output is a log line: a
// parent's address in it is masked (the Java side still receives it whole).
std::string echoedAnalyticsPayload(const std::string& payload) {
    // Without an '@' the parse is skipped and the payload is echoed byte for byte. A masked
    // payload is written out again from the parsed value, so its spacing may differ from what was
    // received.
    if (payload.find('@') == std::string::npos) return payload;
    try {
        json::value parsed = json::parse(payload);
        if (!parsed.is_object()) return payload;
        // The pointer reaches into `parsed`, so assigning through it changes the document that is
        // stringified below.
        json::value* email = parsed.as_object().find("Email");
        if (email == nullptr || !email->is_string() || email->as_string().empty()) return payload;
        *email = json::value(PersonalDataMask::name(email->as_string()));
        return json::stringify(parsed);
    } catch (const json::exception&) {
        return payload;
    }
}
// JNI method descriptors: the argument types in parentheses, then the result, where Z is boolean,
// J long and V void. A handler is registered under its class, method name and descriptor together.
const char* kStringResult = "()Ljava/lang/String;";
const char* kBoolResult = "()Z";
const char* kStoreGetter = "(Landroid/content/Context;Ljava/lang/String;)Ljava/lang/String;";
const char* kStoreSetter = "(Landroid/content/Context;Ljava/lang/String;Ljava/lang/String;)V";
// Bound for the log lines and, separately, for the analytics calls. At 20000 entries the oldest
// 10000 are dropped before the new one is added, leaving 10001. Dropping half at a time avoids
// shifting the whole vector on each call once it is full.
const std::size_t kKeptLogLines = 20000;
const char* kMigrationDriver = "com/tessavon/quazzle2/migration/AppMigratorWrapper";
const char* kShowAlertSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

// The driver's native steps, in the order they were released.
struct MigrationStep {
    // Forms the end of the step's key in the local store, so a released number has to stay as it
    // is or the step would count as not run.
    int number;
    void (*entry)(JNIEnv*, jclass);
};
// The driver walks this table from top to bottom without sorting it, so the numbers must ascend
// and a later step belongs at the end.
const MigrationStep kMigrationSteps[] = {
    {48, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo48},
    {51, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo51},
    {59, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo59},
    {60, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo60},
    {70, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo70},
    {80, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo80},
    {100, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo100},
    {102, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo102},
    {106, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo106},
    {130, Java_com_tessavon_quazzle2_migration_AppMigratorWrapper_onMigrateTo130},
};

// Which file a path names (device and inode), none when there is none: a
// step that reinstalls the database leaves another file under the same name.
std::optional<std::pair<unsigned long long, unsigned long long>> fileIdentity(const std::string& path) {
    struct stat status {};
    // A missing file gives nullopt, which differs from any real identity: a file that appears
    // during a step counts as changed, one missing both before and after does not.
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return std::make_pair(static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino));
}

std::string withSlash(const std::string& folder) {
    // "/data" becomes "/data/" and "/data/" stays as it is. An empty folder stays empty, since
    // adding a slash would turn a relative file name into one at the file system's root.
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

const char* const DesktopJavaSide::kLocalStoreFile = "java_local_store.prefs";
const char* const DesktopJavaSide::kGlobalStoreFile = "java_global_store.prefs";
// Step 48 is recorded as "com.tessavon.quazzle2.migration.ranStep48". With another prefix the
// existing records would no longer be found and their steps would run again.
const char* const DesktopJavaSide::kMigrationStepKeyPrefix = "com.tessavon.quazzle2.migration.ranStep";

struct DesktopJavaSide::Impl {
    // Guards the fields from `config` to `printableDownloads`. It is not recursive, so config()
    // and the path lookups, which lock it themselves, must not be called while it is held.
    mutable std::mutex mutex;
    DesktopJavaSideConfig config;
    std::vector<std::string> logLines;
    int navigateToHomeCalls = 0;
    std::vector<DesktopJavaSide::AnalyticsCall> analyticsCalls;
    std::vector<DesktopJavaSide::ShownAlert> shownAlerts;
    // Not reset by clearShownAlerts(), so identifiers are not reused: after two alerts and a
    // clear, the next one is still "alert-3".
    int alertsMade = 0;
    std::vector<std::string> ratingDialogs;
    std::vector<std::string> printableDownloads;
    // Store changes are read-modify-write of one file; one at a time.
    std::mutex storeMutex;
};

DesktopJavaSide& DesktopJavaSide::instance() {
    // Allocated once and not deleted, so the `this` captured by the registered handlers stays
    // valid even while static objects are being destroyed at exit.
    static DesktopJavaSide* side = new DesktopJavaSide();
    return *side;
}

DesktopJavaSide::Impl& DesktopJavaSide::impl() const {
    // The state belongs to the process and not to a member pointer. Like the instance it is not
    // deleted, so its mutexes outlive late calls from other threads.
    static Impl* state = new Impl();
    return *state;
}

DesktopJavaSideConfig DesktopJavaSide::config() const {
    // The lock lasts until the return value has been copied, so the caller gets a consistent
    // snapshot that a later setConfig() does not touch. The list readers below work the same way.
    std::lock_guard<std::mutex> lock(impl().mutex);
    return impl().config;
}

void DesktopJavaSide::setConfig(const DesktopJavaSideConfig& config) {
    std::lock_guard<std::mutex> lock(impl().mutex);
    impl().config = config;
}

std::vector<std::string> DesktopJavaSide::loggedLines() const {
    std::lock_guard<std::mutex> lock(impl().mutex);
    return impl().logLines;
}

void DesktopJavaSide::clearLoggedLines() {
    std::lock_guard<std::mutex> lock(impl().mutex);
    impl().logLines.clear();
}

int DesktopJavaSide::navigateToHomeCount() const {
    std::lock_guard<std::mutex> lock(impl().mutex);
    return impl().navigateToHomeCalls;
}

std::vector<DesktopJavaSide::AnalyticsCall> DesktopJavaSide::analyticsCalls() const {
    std::lock_guard<std::mutex> lock(impl().mutex);
    return impl().analyticsCalls;
}

void DesktopJavaSide::clearAnalyticsCalls() {
    std::lock_guard<std::mutex> lock(impl().mutex);
    impl().analyticsCalls.clear();
}

std::vector<DesktopJavaSide::ShownAlert> DesktopJavaSide::shownAlerts() const {
    std::lock_guard<std::mutex> lock(impl().mutex);
    return impl().shownAlerts;
}

void DesktopJavaSide::clearShownAlerts() {
    std::lock_guard<std::mutex> lock(impl().mutex);
    impl().shownAlerts.clear();
}

std::vector<std::string> DesktopJavaSide::ratingDialogsShown() const {
    std::lock_guard<std::mutex> lock(impl().mutex);
    return impl().ratingDialogs;
}

void DesktopJavaSide::clearRatingDialogsShown() {
    std::lock_guard<std::mutex> lock(impl().mutex);
    impl().ratingDialogs.clear();
}

void DesktopJavaSide::dismissAlert(const std::string& alertId, int which) {
    // The identifier and button number are captured by value, so the thread does not depend on the
    // caller's arguments.
    std::thread platformThread([alertId, which]() {
        // Fetched inside the thread because a JNIEnv belongs to the thread it was obtained on.
        // Without one the dismissal is dropped and no callback runs.
        JNIEnv* env = JavaBridge::getEnv();
        if (env == nullptr) return;
        jstring id = JavaBridge::newStringUTF(env, alertId);
        Java_com_tessavon_quazzle2_alert_NativeAlertWrapper_alertDidDismiss(env, nullptr, id, which);
        // No Java frame is left here that would release the local reference on return, so it is
        // released by hand.
        JavaBridge::deleteLocalRef(env, id);
    });
    // Waiting makes the call synchronous: the callback has finished when dismissAlert() returns. A
    // caller must therefore not hold a lock that the callback needs.
    platformThread.join();
}

std::vector<std::string> DesktopJavaSide::printableDownloads() const {
    std::lock_guard<std::mutex> lock(impl().mutex);
    return impl().printableDownloads;
}

void DesktopJavaSide::clearPrintableDownloads() {
    std::lock_guard<std::mutex> lock(impl().mutex);
    impl().printableDownloads.clear();
}

std::string DesktopJavaSide::localStorePath() const {
    // config() locks `mutex` for the length of the copy. The folder is worked out anew on each
    // call, so a changed configuration moves the store from the next access on.
    std::string folder = config().dataFolder;
    if (folder.empty()) folder = FileAccess::getInstance()->getWritablePath();
    return withSlash(folder) + kLocalStoreFile;
}

std::string DesktopJavaSide::globalStorePath() const {
    std::string folder = config().dataFolder;
    if (folder.empty()) folder = FileAccess::getInstance()->getWritablePath();
    return withSlash(folder) + kGlobalStoreFile;
}

void DesktopJavaSide::install(const DesktopJavaSideConfig& config) {
    // Set before the handlers are registered, so each of them finds this configuration from its
    // first call.
    setConfig(config);
    JavaBridgeDesktop& java = JavaBridgeDesktop::instance();
    java.install();

    // Makes a handler from a pointer to a configuration field. The field is read when Java calls
    // and not when the handler is registered, so setConfig() takes effect without registering
    // again.
    auto text = [this](std::string DesktopJavaSideConfig::*field) {
        return [this, field](const JavaCall&) { return JavaValue::fromString(this->config().*field); };
    };
    // The same for yes-or-no answers. The tests passed in capture nothing, which lets them convert
    // to a plain function pointer, and they run on a copy of the configuration with no lock held.
    auto flag = [this](bool (*answer)(const DesktopJavaSideConfig&)) {
        return [this, answer](const JavaCall&) { return JavaValue::fromBool(answer(this->config())); };
    };

    java.registerStaticMethod(kAppDetails, "get", kStringResult, text(&DesktopJavaSideConfig::deviceDetails));
    java.registerStaticMethod(kAppDetails, "getVersionName", kStringResult, text(&DesktopJavaSideConfig::versionName));
    java.registerStaticMethod(kAppDetails, "getPackageName", kStringResult, text(&DesktopJavaSideConfig::packageName));
    java.registerStaticMethod(kAppDetails, "getSystemLanguageCode", kStringResult,
                              text(&DesktopJavaSideConfig::languageCode));
    java.registerStaticMethod(kAppDetails, "getSystemRegionCode", kStringResult,
                              text(&DesktopJavaSideConfig::regionCode));
    java.registerStaticMethod(kAppDetails, "getSystemLocale", kStringResult, text(&DesktopJavaSideConfig::locale));
    java.registerStaticMethod(kAppDetails, "isNetworkReachable", kBoolResult,
                              flag([](const DesktopJavaSideConfig& c) { return c.networkReachable; }));
    // The three country tests compare regionCode exactly, capitals included: the default "US"
    // makes the USA test true and the other two false, while "us" would make all three false.
    java.registerStaticMethod(kAppDetails, "isUserCountryIndia", kBoolResult,
                              flag([](const DesktopJavaSideConfig& c) { return c.regionCode == "IN"; }));
    java.registerStaticMethod(kAppDetails, "isUserCountryBritain", kBoolResult,
                              flag([](const DesktopJavaSideConfig& c) { return c.regionCode == "GB"; }));
    java.registerStaticMethod(kAppDetails, "isUserCountryUSA", kBoolResult,
                              flag([](const DesktopJavaSideConfig& c) { return c.regionCode == "US"; }));
    java.registerStaticMethod(kUtils, "getIsTablet", kBoolResult,
                              flag([](const DesktopJavaSideConfig& c) { return c.isTablet; }));
    java.registerStaticMethod(kUtils, "getIsLargeTablet", kBoolResult,
                              flag([](const DesktopJavaSideConfig& c) { return c.isLargeTablet; }));

    java.registerStaticMethod(kLogger, "LOG", "(Ljava/lang/String;)V", [this](const JavaCall& call) {
        std::string line = call.arguments.empty() ? std::string() : call.arguments[0].text;
        bool echo = false;
        {
            // The lock covers the record and the reading of the flag but ends before the printing,
            // so slow output does not hold up other handlers.
            std::lock_guard<std::mutex> lock(impl().mutex);
            echo = impl().config.echoLogToStandardOutput;
            auto& lines = impl().logLines;
            if (lines.size() >= kKeptLogLines) lines.erase(lines.begin(), lines.begin() + kKeptLogLines / 2);
            lines.push_back(line);
        }
        if (echo) {
            // A line feed is added just where the line lacks one: "a" and "a" with a line feed
            // both print as one line, and an empty line still prints its prefix.
            std::printf("[TessavonLogger] %s%s", line.c_str(), !line.empty() && line.back() == '\n' ? "" : "\n");
            std::fflush(stdout);
        }
        return JavaValue::none();
    });

    java.registerStaticMethod(PlatformConfig::kActivityClassPath, "navigateToHome", kBoolResult, [this](const JavaCall&) {
        std::lock_guard<std::mutex> lock(impl().mutex);
        ++impl().navigateToHomeCalls;
        return JavaValue::fromBool(true);
    });

    // The analytics delivery: every call is kept and, like the logger, echoed.
    for (const char* method : {"start", "updateUserProfile", "onRaiseEvent"}) {
        // Each handler captures its own copy of the name, which labels both the record and the
        // echo.
        std::string name = method;
        java.registerStaticMethod(kAnalyticsLogger, method, "(Ljava/lang/String;)V", [this, name](const JavaCall& call) {
            std::string payload = call.arguments.empty() ? std::string() : call.arguments[0].text;
            bool echo = false;
            {
                std::lock_guard<std::mutex> lock(impl().mutex);
                echo = impl().config.echoLogToStandardOutput;
                auto& calls = impl().analyticsCalls;
                // Trimmed like the log lines, so after a long run the list holds the latest calls
                // and not the first ones.
                if (calls.size() >= kKeptLogLines) calls.erase(calls.begin(), calls.begin() + kKeptLogLines / 2);
                calls.push_back({name, payload});
            }
            if (echo) {
                // Masking applies to the echo alone; the recorded call above keeps the payload as
                // received.
                std::printf("[Analytics] %s %s\n", name.c_str(), echoedAnalyticsPayload(payload).c_str());
                std::fflush(stdout);
            }
            return JavaValue::none();
        });
    }
    // Native alerts: recorded and answered with a new identifier; the user's
    // choice comes back through dismissAlert.
    java.registerStaticMethod(PlatformConfig::kAlertClassPath, "showNativeAlert", kShowAlertSignature,
                              [this](const JavaCall& call) {
                                  ShownAlert alert;
                                  // A missing argument reads as empty text, so `captions` has
                                  // three entries whatever was passed, and an entry's position
                                  // tells which button it belongs to.
                                  auto text = [&call](std::size_t i) {
                                      return i < call.arguments.size() ? call.arguments[i].text : std::string();
                                  };
                                  alert.title = text(0);
                                  alert.message = text(1);
                                  alert.captions = {text(2), text(3), text(4)};
                                  std::lock_guard<std::mutex> lock(impl().mutex);
                                  // The number is taken and the alert stored under one lock, so
                                  // concurrent calls get different identifiers and the list stays
                                  // in the order of their numbers.
                                  alert.alertId = "alert-" + std::to_string(++impl().alertsMade);
                                  impl().shownAlerts.push_back(alert);
                                  return JavaValue::fromString(alert.alertId);
                              });
    // The rating dialog: recorded and echoed; nobody answers it here.
    java.registerStaticMethod(kRatingDialog, "showInAppRatingPopup", "(Ljava/lang/String;)V", [this](const JavaCall& call) {
        const std::string argument = call.arguments.empty() ? std::string() : call.arguments[0].text;
        bool echo = false;
        {
            std::lock_guard<std::mutex> lock(impl().mutex);
            echo = impl().config.echoLogToStandardOutput;
            // Recorded even when the echo is off; a call without an argument is recorded as empty
            // text.
            impl().ratingDialogs.push_back(argument);
        }
        if (echo) {
            std::printf("[RatingController] showInAppRatingPopup \"%s\"\n", argument.c_str());
            std::fflush(stdout);
        }
        return JavaValue::none();
    });
    // The printables download: recorded, never fetched. The address may carry
    // the site's own keys, so the echo leaves it out.
    java.registerStaticMethod(kPrintables, "downloadPDF", "(Ljava/lang/String;)V", [this](const JavaCall& call) {
        bool echo = false;
        {
            std::lock_guard<std::mutex> lock(impl().mutex);
            echo = impl().config.echoLogToStandardOutput;
            impl().printableDownloads.push_back(call.arguments.empty() ? std::string() : call.arguments[0].text);
        }
        if (echo) {
            std::printf("[PrintableController] downloadPDF: a worksheet download was asked for\n");
            std::fflush(stdout);
        }
        return JavaValue::none();
    });
    java.registerStaticMethod(kAnalytics, "getInstalledAppCount", "()J", [this](const JavaCall&) {
        return JavaValue::fromLong(this->config().installedAppCount);
    });

    // Arguments: the context, the key and (for the setters) the value.
    auto getter = [this](bool global) {
        return [this, global](const JavaCall& call) {
            // A missing key, or one that is not a string, is answered with null, the same answer
            // as for a key the store does not hold.
            if (call.arguments.size() < 2 || call.arguments[1].kind != JavaValue::Kind::String) return JavaValue::null();
            std::lock_guard<std::mutex> lock(impl().storeMutex);
            std::string value;
            // Opened for each call under the lock, with `global` choosing between the two files.
            // The path lookup takes `mutex` inside `storeMutex`, which fixes the order of the two
            // locks.
            DesktopPreferenceFile file(global ? globalStorePath() : localStorePath());
            return file.get(call.arguments[1].text, value) ? JavaValue::fromString(value) : JavaValue::null();
        };
    };
    auto setter = [this](bool global) {
        return [this, global](const JavaCall& call) {
            // With fewer than three arguments or a key that is not a string, the store is left
            // untouched. An explicit null value does not end here: it passes on to the removal
            // below.
            if (call.arguments.size() < 3 || call.arguments[1].kind != JavaValue::Kind::String) return JavaValue::none();
            std::lock_guard<std::mutex> lock(impl().storeMutex);
            DesktopPreferenceFile file(global ? globalStorePath() : localStorePath());
            // Like SharedPreferences: storing null removes the key.
            if (call.arguments[2].kind == JavaValue::Kind::String) {
                file.set(call.arguments[1].text, call.arguments[2].text);
            } else {
                file.remove(call.arguments[1].text);
            }
            return JavaValue::none();
        };
    };
    // The migration driver. Steps not yet recorded in the local store run in
    // ascending order, each recorded once it has run. A data folder without a
    // learner database gets the current shipped one, and so does one whose
    // step failed and reinstalled it: the steps after that are recorded
    // without running. The store is not held locked while a step runs: steps
    // use it.
    java.registerStaticMethod(kMigrationDriver, "migrate", "()V", [this](const JavaCall&) {
        // The path is taken once for the whole run, so the file identities compared around each
        // step refer to the same name.
        const std::string database = SQLDataStore::databasePath();
        // An empty file is no database: the store installs the shipped one.
        bool needsMigrating = SQLDataStore::databaseFileExists();
        if (!needsMigrating) CLSLOG("No learner database yet: every migration step is recorded as not needed");
        for (const MigrationStep& step : kMigrationSteps) {
            const std::string key = kMigrationStepKeyPrefix + std::to_string(step.number);
            {
                // This lock ends with its block, before the step is run. A step that reads or
                // writes the store through the handlers would otherwise wait for a mutex its own
                // thread holds.
                std::lock_guard<std::mutex> lock(impl().storeMutex);
                std::string recorded;
                // The presence of the key decides, not its value: a record holding "false" also
                // skips the step and is reported in the log without being rewritten.
                if (DesktopPreferenceFile(localStorePath()).get(key, recorded)) {
                    if (recorded != "true") {
                        CLSLOG("Migration record %s holds \"%s\": the step counts as run and the record is kept",
                               key.c_str(), recorded.c_str());
                    }
                    continue;
                }
            }
            if (needsMigrating) {
                // Taken directly before the step, so a difference afterwards points to this step
                // and not to an earlier one.
                const auto before = fileIdentity(database);
                // The native entry point is called directly, not through Java, so there is no
                // class object to pass.
                step.entry(JavaBridge::getEnv(), nullptr);
                // If step 59 replaces the file, 59 is recorded as run, and those of steps 60 to
                // 130 that have no record yet get one without being called.
                if (fileIdentity(database) != before) {
                    CLSLOG("Migration step %d put the shipped database in place: the later steps are not needed",
                           step.number);
                    needsMigrating = false;
                }
            }
            // Recorded after the step returns, so a run that is cut short in the middle of a step
            // calls that step again next time. Skipped steps are recorded here too, which keeps
            // later runs from calling them.
            std::lock_guard<std::mutex> lock(impl().storeMutex);
            // A failed write is logged and the loop goes on; with no record, the step is
            // considered again by the next migrate call.
            if (!DesktopPreferenceFile(localStorePath()).set(key, "true")) {
                CLSLOG("Could not record migration step %d as run", step.number);
            }
        }
        return JavaValue::none();
    });

    // The flag picks the file: false for the local store, true for the device-wide one. Both
    // stores share the handlers above and so the same lock.
    java.registerStaticMethod(kLocalStore, "getItemFromLocalStore", kStoreGetter, getter(false));
    java.registerStaticMethod(kLocalStore, "setItemInLocalStore", kStoreSetter, setter(false));
    java.registerStaticMethod(kGlobalStore, "getItemFromGlobalStore", kStoreGetter, getter(true));
    java.registerStaticMethod(kGlobalStore, "setItemInGlobalStore", kStoreSetter, setter(true));
}
