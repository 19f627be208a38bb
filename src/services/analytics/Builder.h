#pragma once
#include <memory>

#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/UserProfile.h"

namespace tessavon {
namespace analytics {

class Builder {
public:
    static Builder* getInstance();
    virtual ~Builder() = default;

    // A profile from the application's current facts.
    virtual std::unique_ptr<UserProfile> build();
    // std::out_of_range when the properties have no "EventName".
    virtual std::unique_ptr<AnalyticsEvent> buildEvent(PropertyMap properties);
};

}  // namespace analytics
}  // namespace tessavon
