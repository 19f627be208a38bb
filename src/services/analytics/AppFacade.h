#pragma once
#include <cstdint>
#include <string>

#include "services/analytics/AnalyticsEvent.h"

namespace tessavon {
namespace analytics {

// The bus's view of the application.
class AppFacade {
public:
    static AppFacade* getInstance();

    std::string getAppName();
    std::string getAppCode();
    // {"App": display name, "AppCode": app code}.
    PropertyMap getCommonEventProperties();
    std::string getLoggedInStudent();
    std::int64_t getInstalledAppCount();
    std::string getLanguageCode();
};

}  // namespace analytics
}  // namespace tessavon
