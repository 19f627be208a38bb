#pragma once
#include <string>

class RefDictionary;

// The tracker interface behind EventTracker; on this platform every call
// does nothing and returns at once.
class LegacyAnalytics {
public:
    static LegacyAnalytics* sharedInstance();
    virtual ~LegacyAnalytics();

    virtual void configure();
    virtual void send(const std::string& trackingId, const std::string& category, const std::string& action,
                      const std::string& label, const int* value);
    virtual void sendScreen(const std::string& trackingId, const std::string& screenName);
    virtual void sendScreen(const std::string& trackingId, RefDictionary* parameters, const std::string& screenName,
                            const std::string& currency);

    // Test hook: calls go to `tracker` until it is destroyed (null restores the silent one).
    static void replaceSharedInstance(LegacyAnalytics* tracker);

protected:
    LegacyAnalytics() = default;
};
