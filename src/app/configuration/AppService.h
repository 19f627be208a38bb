#pragma once

namespace tessavon {
namespace configuration {

// The count of app uses in the local store.
class AppService {
public:
    static AppService* getInstance();
    // True until the first counted use.
    virtual bool isAppUsedForFirstTime();
    virtual void incrementAppUsageCount();
    // 0 when never counted (or the stored text is not a number).
    virtual int getAppUsage();
    virtual ~AppService() = default;
};

}  // namespace configuration
}  // namespace tessavon
