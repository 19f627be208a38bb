/*
 * Gathers facts about the running application from its singletons, for the logger's common
 * properties and the builder's profile. Nothing is cached here, so each call reads the current
 * value.
 */
#include "services/analytics/AppFacade.h"

#include "app/AnalyticsConstants.h"
#include "app/AppConstants.h"
#include "app/LocalizationSystem.h"
#include "app/Session.h"
#include "engine/BoxedString.h"
#include "services/analytics/Analytics.h"

namespace tessavon {
namespace analytics {

AppFacade* AppFacade::getInstance() {
    static AppFacade* instance = new AppFacade();
    return instance;
}

std::string AppFacade::getAppName() { return AppConstants::getInstance()->appName; }

std::string AppFacade::getAppCode() { return AppConstants::getInstance()->getAppCode(); }

PropertyMap AppFacade::getCommonEventProperties() {
    // Returns a new map by value, which lets Logger merge an event's properties into it without
    // affecting later events.
    return PropertyMap{{AnalyticsConstants::kApp, getAppName()}, {AnalyticsConstants::kAppCode, getAppCode()}};
}

// Call this with a login object present in the session, since its text is read straight from the
// pointer.
std::string AppFacade::getLoggedInStudent() { return Session::getSharedInstance()->getLoggedInStudentLogin()->text(); }

std::int64_t AppFacade::getInstalledAppCount() { return Analytics::getInstance()->getInstalledAppCount(); }

std::string AppFacade::getLanguageCode() { return LocalizationSystem::sharedLocalSystem()->getLanguage()->text(); }

}  // namespace analytics
}  // namespace tessavon
