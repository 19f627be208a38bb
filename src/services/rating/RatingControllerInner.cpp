/*
 * Decides whether the rating prompt may appear and carries the decision out. The two public ask
 * methods differ only in how they test the stored values; both pass the verdict to `actOn`, which
 * alone changes the store, posts the event and calls Java. Callers must have fed in runs and stars
 * beforehand, as the tests read nothing else but the asked mark and their own argument.
 */
#include "services/rating/RatingControllerInner.h"

#include "app/AnalyticsConstants.h"
#include "app/AppDetails.h"
#include "app/JNIHelper.h"
#include "engine/NotificationHub.h"
#include "engine/RefDictionary.h"
#include "engine/SettingsStore.h"
#include "services/analytics/Listener.h"

namespace tessavon {
namespace rating {

namespace {
const int kLeastRunsAndCount = 3;
const int kLeastStarsForAPlayedLevel = 2;
const char* const kHomePage = "Home page";
const char* const kReportsPage = "Reports page";
const char* const kConditionsMet = "RatingConditionsMet";
const char* const kConditionsNotMet = "RatingConditionsNotMet";

void postEvent(const char* name) {
    RefDictionary* properties = analytics::Listener::getEventProperties(name);
    NotificationHub::getInstance()->post(AnalyticsConstants::kRaiseEvent, properties);
}
}  // namespace

const char* const RatingControllerInner::kRunCountKey = "NumberOfRuns";
const char* const RatingControllerInner::kAskedForRatingKey = "AskedForRating";
const char* const RatingControllerInner::kPlayedAtLeastOneLevelKey = "PlayedAtLeastOneLevel";
const char* const RatingControllerInner::kJavaClass = "com/tessavon/rating/RatingController";
const char* const RatingControllerInner::kJavaMethod = "showInAppRatingPopup";

// After an update the key is one not written before, so the count reads as the default 0 without
// any clearing of old entries.
std::string RatingControllerInner::getRunCountKey() const {
    return std::string(kRunCountKey) + "_" + AppDetails::getVersionName();
}

std::string RatingControllerInner::getHaveAskedForRatingKey() const {
    return std::string(kAskedForRatingKey) + "_" + AppDetails::getVersionName();
}

int RatingControllerInner::getRunCount() const {
    return SettingsStore::getInstance()->getIntegerForKey(getRunCountKey(), 0);
}

// A read followed by a separate write: two overlapping calls could lose a run, hence the
// single-thread rule.
void RatingControllerInner::incrementRunCount() {
    SettingsStore::getInstance()->setIntegerForKey(getRunCountKey(), getRunCount() + 1);
}

void RatingControllerInner::resetRunCount() { SettingsStore::getInstance()->setIntegerForKey(getRunCountKey(), 0); }

bool RatingControllerInner::haveAskedForRating() const {
    return SettingsStore::getInstance()->getBoolForKey(getHaveAskedForRatingKey(), false);
}

void RatingControllerInner::setAskedForRating() {
    SettingsStore::getInstance()->setBoolForKey(getHaveAskedForRatingKey(), true);
}

bool RatingControllerInner::hasPlayedAtLeastOneLevel() const {
    return SettingsStore::getInstance()->getBoolForKey(kPlayedAtLeastOneLevelKey, false);
}

// One star returns early and two stars set the flag; later results, good or bad, leave it as it
// is.
void RatingControllerInner::setPlayedAtLeastOneLevel(int stars) {
    // Written only when it changes.
    if (stars < kLeastStarsForAPlayedLevel || hasPlayedAtLeastOneLevel()) return;
    SettingsStore::getInstance()->setBoolForKey(kPlayedAtLeastOneLevelKey, true);
}

// The run count plays no part here. The asked mark is tested first, so it overrides the played
// flag, and the source must match one of the two names exactly, including case.
bool RatingControllerInner::shouldShowInAppRatingPromptFromThisSource(const std::string& source) const {
    if (haveAskedForRating()) return false;
    if (source == kHomePage || source == kReportsPage) return hasPlayedAtLeastOneLevel();
    return false;
}

bool RatingControllerInner::askForInAppRatingIfPossible(const std::string& source) {
    return actOn(shouldShowInAppRatingPromptFromThisSource(source));
}

bool RatingControllerInner::askForInAppRatingIfPossible(int count) {
    // All three must hold: a count of 5 with 2 runs is not met, a count of 3 with 3 runs is,
    // provided this version has not asked yet.
    const bool met = count >= kLeastRunsAndCount && getRunCount() >= kLeastRunsAndCount && !haveAskedForRating();
    return actOn(met);
}

bool RatingControllerInner::actOn(bool met) {
    if (!met) {
        // A refusal changes nothing in the store, so the same question can be asked again later,
        // and each refusal posts its own event.
        postEvent(kConditionsNotMet);
        return false;
    }
    resetRunCount();
    postEvent(kConditionsMet);
    // The mark is set before Java is called, so this version counts as having asked whatever the
    // dialog then does. True therefore means the request was made, not that a rating was given.
    setAskedForRating();
    JNIHelper::invokeVoidMethodWithStringArgument(kJavaMethod, kJavaClass, "");
    return true;
}

}  // namespace rating
}  // namespace tessavon
