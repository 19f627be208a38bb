/*
 * Splits a property map into an event name and the remaining properties, so the name is not held
 * twice.
 */
#include "services/analytics/AnalyticsEvent.h"

#include "app/AnalyticsConstants.h"

namespace tessavon {
namespace analytics {

AnalyticsEvent::AnalyticsEvent(PropertyMap props) : properties(std::move(props)) {
    // The lookup must come before the erase; at() throws when the key is absent, so no nameless
    // event is built.
    name = properties.at(AnalyticsConstants::kEventName);
    properties.erase(AnalyticsConstants::kEventName);
}

}  // namespace analytics
}  // namespace tessavon
