/*
 * Sends each screen view and each user action to the legacy analytics twice, under the edition's
 * own tracking id and under the shared one, and then to the settings singleton's log. The
 * BoxedString overloads only turn null into empty text; the std::string overloads compose the
 * names and do the sending. Launch configures the legacy analytics, starts the analytics bus,
 * counts the run and marks the tracker active. Going to the background or coming back flips that
 * flag, but sending does not look at it.
 */
#include "services/EventTracker.h"

#include "app/AnalyticsConstants.h"
#include "app/AppConstants.h"
#include "app/AppDetails.h"
#include "engine/BoxedString.h"
#include "services/ServerSettings.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/LegacyAnalytics.h"
#include "services/rating/RatingController.h"

namespace {

// Set by defaultTracker and cleared by the destructor, with no lock, so first use has to stay on
// one thread.
EventTracker* tracker = nullptr;

const std::string& editionTrackingId() { return AppConstants::getInstance()->trackingId; }

const std::string& sharedTrackingId() { return AnalyticsConstants::kSharedTrackingId->text(); }

// Actions the remote-settings log does not hear about.
bool isLifecycleAction(const std::string& action) {
    // The match is exact and case-sensitive, so "start" or "Started" is not held back. The listed
    // actions still reach both tracking ids.
    return action == "Start" || action == "End" || action == "Completed" || action == "AchievementUnlocked";
}

// "App_text", or "" for an empty text.
std::string prefixed(const std::string& appName, const std::string& text) {
    // With the app name "App", "Play" becomes "App_Play", while an empty text stays empty instead
    // of turning into a bare "App_" that would look like a real label.
    return text.empty() ? text : appName + "_" + text;
}

}  // namespace

EventTracker* EventTracker::defaultTracker() {
    if (tracker == nullptr) {
        tracker = new EventTracker();
        tracker->init();
    }
    return tracker;
}

EventTracker::~EventTracker() {
    // The constructor is public, so another tracker may exist; its end must not clear the
    // singleton's pointer. Once the singleton itself goes, the next defaultTracker() builds one
    // that starts out inactive.
    if (tracker == this) tracker = nullptr;
}

bool EventTracker::init() { return true; }

std::string EventTracker::emptyIfNull(BoxedString* text) { return text ? text->text() : std::string(); }

// For "Home" without info in the app "App" the names are "Home", "Home_App" and "Home". The braces
// fill ScreenNames by position and all three fields are strings, so reordering the struct would
// swap the names without a compile error.
EventTracker::ScreenNames EventTracker::screenNamesFor(const std::string& screen, const std::string& info,
                                                       const std::string& appName) {
    if (info.empty()) return ScreenNames{screen, screen + "_" + appName, screen};
    return ScreenNames{screen + "_" + info, screen + "_" + info + "_" + appName, screen + ":" + info};
}

std::string EventTracker::settingsEventNameFor(const std::string& category, const std::string& action,
                                               const std::string& label) {
    // The empty text means "do not log". Otherwise "Level", "Play", "3" gives "Level_Play_3", and
    // without an action "Level_3".
    if (isLifecycleAction(action)) return std::string();
    std::string name = category;
    if (!action.empty()) name += "_" + action;
    if (!label.empty()) name += "_" + label;
    return name;
}

void EventTracker::logMoveToStageWithInfoWithParameters(BoxedString* screen, BoxedString* info,
                                                        RefDictionary* parameters) {
    // emptyIfNull yields std::string, which selects the other overload; passing the boxed pointers
    // on would recurse. A null screen arrives there empty and sends nothing.
    logMoveToStageWithInfoWithParameters(emptyIfNull(screen), emptyIfNull(info), parameters);
}

void EventTracker::logAnalyticsEventWithCategoryWithActionWithLabel(BoxedString* category, BoxedString* action,
                                                                    BoxedString* label) {
    // Unlike a screen view, an event has no early return: with all three texts null it still goes
    // to both tracking ids.
    logAnalyticsEventWithCategoryWithActionWithLabel(emptyIfNull(category), emptyIfNull(action),
                                                     emptyIfNull(label));
}

void EventTracker::logMoveToStageWithInfoWithParameters(const std::string& screen, const std::string& info,
                                                        RefDictionary* parameters) {
    // Without this return an empty screen would reach the shared id as "_App".
    if (screen.empty()) return;
    const ScreenNames names = screenNamesFor(screen, info, AppConstants::getInstance()->appName);
    LegacyAnalytics* legacy = LegacyAnalytics::sharedInstance();
    legacy->sendScreen(editionTrackingId(), names.editionName);
    legacy->sendScreen(sharedTrackingId(), names.sharedName);
    // The parameters go to the settings log alone; the two screen views above are sent without
    // them.
    ServerSettings::sharedInstance()->logMoveToStageAndParameters(names.settingsName, parameters);
}

void EventTracker::logAnalyticsEventWithCategoryWithActionWithLabel(const std::string& category,
                                                                    const std::string& action,
                                                                    const std::string& label) {
    const std::string& appName = AppConstants::getInstance()->appName;
    LegacyAnalytics* legacy = LegacyAnalytics::sharedInstance();
    legacy->send(editionTrackingId(), category, action, label, nullptr);
    // The shared id gets the app name inside the texts: "Level", "Start", "3" goes out unchanged
    // to the edition's id and as "App_Level", "App_Start", "App_3" here.
    legacy->send(sharedTrackingId(), prefixed(appName, category), prefixed(appName, action), prefixed(appName, label),
                 nullptr);
    // settingsEventNameFor answers "" for these actions, so this test keeps an empty event name
    // out of the log.
    if (!isLifecycleAction(action)) {
        ServerSettings::sharedInstance()->logAnalyticsEvent(settingsEventNameFor(category, action, label));
    }
}

void EventTracker::startTrackingWithLaunchOptions(Application* application, RefDictionary* options) {
    configureSDKsWithLaunchOptions(application, options);
}

// Neither argument is used. Each call increments the run count, so calling this again within one
// launch would count an extra run.
void EventTracker::configureSDKsWithLaunchOptions(Application*, RefDictionary*) {
    configureGoogleAnalytics();
    tessavon::analytics::Analytics::getInstance()->start();
    configureRatingPlugin();
    isActive = true;
}

void EventTracker::configureGoogleAnalytics() { LegacyAnalytics::sharedInstance()->configure(); }

void EventTracker::configureAnalytics() { tessavon::analytics::Analytics::getInstance()->start(); }

void EventTracker::configureRatingPlugin() {
    tessavon::rating::RatingController::getInstance()->incrementRunCount();
}

void EventTracker::onEnterBackground() { isActive = false; }

// Coming back does not start the analytics again or count another run. Both calls after the flag
// have empty bodies here and are virtual, so a subclass can fill them.
void EventTracker::onBecomeActive() {
    isActive = true;
    configureFBSDK();
    measureSessionForMobileAppTracking();
}

bool EventTracker::isNetworkReachable() { return AppDetails::isNetworkReachable(); }

void EventTracker::logAnalyticsEventOnScreenWithCurrency(RefDictionary* parameters, BoxedString* screen,
                                                         BoxedString* currency) {
    // Both ids get the same screen name here, without the app suffix of a plain screen view, and
    // an empty screen is still sent.
    LegacyAnalytics* legacy = LegacyAnalytics::sharedInstance();
    legacy->sendScreen(editionTrackingId(), parameters, emptyIfNull(screen), emptyIfNull(currency));
    legacy->sendScreen(sharedTrackingId(), parameters, emptyIfNull(screen), emptyIfNull(currency));
}

// Rating and progression events are accepted and dropped, so null arguments do no harm here.
void EventTracker::logRatingEvent(BoxedString*) {}
void EventTracker::logProgressionStartWithWorldWithLevel(BoxedString*, BoxedString*) {}
void EventTracker::logProgressionCompleteWithWorldWithLevel(BoxedString*, BoxedString*) {}
void EventTracker::logProgressionFailedWithWorldWithLevel(BoxedString*, BoxedString*) {}
void EventTracker::measureSessionForMobileAppTracking() {}
void EventTracker::configureFBSDK() {}
