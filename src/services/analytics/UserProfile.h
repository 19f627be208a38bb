#pragma once
#include <cstdint>
#include <string>

namespace tessavon {
namespace analytics {

// What the Java side's analytics knows of the user.
class UserProfile {
public:
    const std::string& getAppName() const { return appName; }
    void setAppName(const std::string& value) { appName = value; }
    const std::string& getAppCode() const { return appCode; }
    void setAppCode(const std::string& value) { appCode = value; }
    const std::string& getLanguageCode() const { return languageCode; }
    void setLanguageCode(const std::string& value) { languageCode = value; }
    std::int32_t getInstalledAppCount() const { return installedAppCount; }
    void setInstalledAppCount(std::int32_t value) { installedAppCount = value; }

    // The app code, "_" and "locale" ("qz2_locale").
    std::string buildLanguageKey() const;

private:
    std::string appName;
    std::string appCode;
    std::string languageCode;
    std::int32_t installedAppCount = 0;
};

}  // namespace analytics
}  // namespace tessavon
