#pragma once
#include <cstdint>
#include <string>

namespace tessavon {
namespace analytics {

// Start-up of the analytics bus.
class Analytics {
public:
    static const char* const kJavaClass;

    static Analytics* getInstance();
    // Stops the logger and the listener.
    virtual ~Analytics();

    // Listener, logger start, first profile push, "App Launched".
    virtual void start();
    // The Java side's count; 0 when the method is missing.
    std::int64_t getInstalledAppCount();
    // Always "" on this platform.
    std::string getAppInstallationTimestamp();

private:
    Analytics() = default;
};

}  // namespace analytics
}  // namespace tessavon
