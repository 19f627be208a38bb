#pragma once
#include <string>

#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/UserProfile.h"

namespace tessavon {
namespace analytics {

// Hands analytics to the Java side: each call sends one compact JSON object
// to a static method of "com.tessavon.analytics.Logger".
class Logger {
public:
    static const char* const kJavaClass;

    static Logger* getInstance();
    virtual ~Logger() = default;

    // The common properties ("App", "AppCode") to "start".
    virtual void start();
    void updateUserProfile(const UserProfile& profile);
    // The event's properties, "EventName", and the common properties (which
    // win over a property of the same key) to "onRaiseEvent".
    void onRaiseEvent(const AnalyticsEvent& event);
    void onRaiseEvent(const std::string& name);
    void setupNewAttribution();
    std::string getAnalyticsUserId();
    // Destroys the logger; the next getInstance makes a new one.
    void stop();

private:
    Logger() = default;
};

}  // namespace analytics
}  // namespace tessavon
