/*
 * Holds the exact texts used as event names, property keys and property values, so that senders
 * and receivers share one spelling. Most are inline strings, one object for the whole program
 * however many sources include the header; two are made by a macro instead. The text is the
 * contract, not the constant's name: changing a letter, a space or the case makes a different key
 * or event to whoever compares it.
 */
#pragma once
#include <string>

#include "app/BoxedConstant.h"

// Words of the analytics bus and its events.
namespace AnalyticsConstants {

// Notification and bus names.
inline const std::string kRaiseEvent = "RaiseEvent";
inline const std::string kUserIdentifiedByEmail = "UserIdentifiedByEmail";

// Keys of event and profile properties.
inline const std::string kEventName = "EventName";
inline const std::string kApp = "App";
inline const std::string kAppCode = "AppCode";
// Not the same key as kDollarEmail, whose text is "$email"; a value stored under one is not found
// under the other.
inline const std::string kEmail = "Email";
inline const std::string kMsgEmail = "MSG-email";
inline const std::string kMsgPush = "MSG-push";
inline const std::string kAppsInstalled = "Apps Installed";
// Differs from kLocale, "Locale", only in the case of the first letter, and string comparison
// tells them apart.
inline const std::string kLocaleKey = "locale";
inline const std::string kInstallationTimestamp = "Installation Timestamp";

// Event names.
inline const std::string kEmailAdded = "EmailAdded";
// Event names come in two styles, joined as here and spaced as in "Level Played". Both are
// literal, so evening them out would rename events.
inline const std::string kStudentCreated = "StudentCreated";
inline const std::string kStudentDeleted = "StudentDeleted";
inline const std::string kLevelPlayed = "Level Played";
inline const std::string kSkillCompleted = "Skill Completed";
inline const std::string kParentSectionOpened = "Parent Section Opened";
inline const std::string kFirstLaunch = "First Launch";
inline const std::string kStoreOpenedForRating = "Store Opened For Rating";
inline const std::string kAppLaunched = "App Launched";
inline const std::string kLoadingScreenCloseButtonClicked = "Loading Screen Close Button Clicked";
// This text is also the start of the next two, so match it whole: a prefix test would count failed
// and cancelled downloads here as well.
inline const std::string kLocaleDownload = "Locale Download";
inline const std::string kLocaleDownloadFailed = "Locale Download Failed";
inline const std::string kLocaleDownloadCancelled = "Locale Download Cancelled";
inline const std::string kLocaleFlagClicked = "Locale Flag Clicked";
inline const std::string kOtherAppOpened = "Other App Opened";

// Property keys.
inline const std::string kName = "Name";
inline const std::string kDuration = "Duration";
inline const std::string kEndReason = "End Reason";
inline const std::string kSpeed = "Speed";
inline const std::string kAccuracy = "Accuracy";
inline const std::string kCode = "Code";
inline const std::string kSource = "Source";
inline const std::string kReason = "Reason";
// Same text as kReason. In one property map the two are a single key, and the value set later
// replaces the earlier one.
inline const std::string kFailureReason = "Reason";
inline const std::string kFlow = "Flow";
inline const std::string kLocale = "Locale";
// Lower case, unlike its neighbours.
inline const std::string kStatus = "status";
inline const std::string kSourceAppCode = "SourceAppCode";

// Property values.
inline const std::string kNetwork = "Network";
inline const std::string kStorage = "Storage";
// Joined, while the page names below are spaced with a small p, as in "Home page"; the styles
// cannot be swapped.
inline const std::string kSettingsPage = "SettingsPage";

// Places named by the rating prompt and the result layers.
inline const std::string kHomePage = "Home page";
inline const std::string kReportsPage = "Reports page";
inline const std::string kCPDownloadOtherApps = "CP Download Other Apps";
inline const std::string kMultiPlayerResultLayer = "Multi Player Result Layer";
inline const std::string kDefaultResultLayer = "Default Result Layer";

// Further words.
inline const std::string kLowerCaseName = "name";
// One letter short of kGrades, as kStudent is of kStudents; the compiler accepts either, so a
// mix-up shows only in the data.
inline const std::string kGrade = "Grade";
inline const std::string kStudent = "Student";
inline const std::string kAnalyticsUserId = "analyticsUserId";
inline const std::string kAnalyticsSystems = "analytics_systems";
inline const std::string kEventProperties = "event_properties";
inline const std::string kUserProperties = "user_properties";
inline const std::string kApps = "Apps";
inline const std::string kLogin = "Login";
inline const std::string kStudents = "Students";
inline const std::string kGrades = "Grades";
// The dollar sign is part of the key.
inline const std::string kDollarEmail = "$email";
inline const std::string kPercentage = "percentage";
inline const std::string kOtherApp = "OtherApp";
inline const std::string kOtherAppCode = "OtherAppCode";
inline const std::string kMissing = "Missing";
inline const std::string kLatest = "Latest";
inline const std::string kOutdated = "Outdated";
inline const std::string kScreenName = "screen_name";
inline const std::string kScreenShown = "Screen Shown";
inline const std::string kScreenClosed = "Screen Closed";
inline const std::string kReplayStoryPrompt = "ReplayStoryPrompt";
inline const std::string kReplayStoryClicked = "ReplayStoryClicked";
inline const std::string kWidgetOSCheckFailed = "Widget OS Check Failed";
// Made by the macro from app/BoxedConstant.h, unlike the plain strings around it, so look there
// for its type before passing it on.
Q2_BOXED_CONSTANT(kDownloadOtherApp, "DownloadOtherApp");
inline const std::string kDownloadButtonClicked = "Download Button Clicked";
inline const std::string kPlayButtonClicked = "Play Button Clicked";
inline const std::string kOtherAppExited = "Other App Exited";

// The tracking id every edition reports to beside its own (configured value).
Q2_BOXED_CONSTANT(kSharedTrackingId, "UA-TESSAVON-ALL-APPS");

}  // namespace AnalyticsConstants
