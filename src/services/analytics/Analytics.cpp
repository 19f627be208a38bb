/*
 * Brings the bus up by subscribing the listener and then sending the start call, a user profile
 * and the launch event to Java, in that order.
 */
#include "services/analytics/Analytics.h"

#include "app/AnalyticsConstants.h"
#include "app/JNIHelper.h"
#include "services/analytics/Listener.h"
#include "services/analytics/Logger.h"

namespace tessavon {
namespace analytics {

const char* const Analytics::kJavaClass = "com.tessavon.analytics.Analytics";

Analytics* Analytics::getInstance() {
    static Analytics* instance = new Analytics();
    return instance;
}

Analytics::~Analytics() {
    Logger::getInstance()->stop();
    Listener::getInstance()->stop();
}

void Analytics::start() {
    Listener* listener = Listener::getInstance();
    listener->start();
    Logger* logger = Logger::getInstance();
    logger->start();
    // Called directly instead of posted, so the profile goes out before the launch event below.
    // The handler ignores its argument, hence the null.
    listener->onUserIdentifiedByEmail(nullptr);
    logger->setupNewAttribution();
    logger->onRaiseEvent(AnalyticsConstants::kAppLaunched);
}

std::int64_t Analytics::getInstalledAppCount() {
    return static_cast<std::int64_t>(JNIHelper::invokeLongMethod("getInstalledAppCount", kJavaClass));
}

std::string Analytics::getAppInstallationTimestamp() { return std::string(); }

}  // namespace analytics
}  // namespace tessavon
