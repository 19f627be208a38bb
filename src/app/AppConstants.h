#pragma once
#include <string>

// The running edition's display name, app code and analytics tracking id.
// One per process, made on first use from the package identifier.
class AppConstants {
public:
    static AppConstants* getInstance();

    const std::string& getAppCode() const { return appCode; }

    // Reads the package identifier again (the desktop host and tests switch editions).
    void reload();

    std::string appName;     // "Quazzle 2", "Quazzle 2 Multiplayer", or "" for another package
    std::string appCode;     // "qz2", "mp", or "unknown"
    std::string trackingId;  // the edition's own analytics tracking id ("" for another package)

private:
    AppConstants();
};
