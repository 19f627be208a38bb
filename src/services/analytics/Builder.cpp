/*
 * Turns application facts into a user profile and property maps into events, handing ownership of
 * each result to the caller.
 */
#include "services/analytics/Builder.h"

#include "services/analytics/AppFacade.h"

namespace tessavon {
namespace analytics {

Builder* Builder::getInstance() {
    static Builder* instance = new Builder();
    return instance;
}

std::unique_ptr<UserProfile> Builder::build() {
    AppFacade* app = AppFacade::getInstance();
    auto profile = std::make_unique<UserProfile>();
    profile->setAppName(app->getAppName());
    profile->setAppCode(app->getAppCode());
    // The count arrives from Java as 64 bits and is narrowed to the 32 bits the profile stores.
    profile->setInstalledAppCount(static_cast<std::int32_t>(app->getInstalledAppCount()));
    profile->setLanguageCode(app->getLanguageCode());
    return profile;
}

std::unique_ptr<AnalyticsEvent> Builder::buildEvent(PropertyMap properties) {
    return std::make_unique<AnalyticsEvent>(std::move(properties));
}

}  // namespace analytics
}  // namespace tessavon
