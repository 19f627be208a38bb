/*
 * Builds the key for the user's language from the current app code; without a code it starts with
 * "_".
 */
#include "services/analytics/UserProfile.h"

#include "app/AnalyticsConstants.h"

namespace tessavon {
namespace analytics {

std::string UserProfile::buildLanguageKey() const { return appCode + "_" + AnalyticsConstants::kLocaleKey; }

}  // namespace analytics
}  // namespace tessavon
