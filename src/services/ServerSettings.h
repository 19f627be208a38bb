#pragma once
#include <string>

#include "engine/RefCounted.h"

class BoxedString;
class GoogleServerSettings_Android;
class NumericParentalGateScene;
class RefDictionary;

// Values that could be tuned from outside the app. Every tunable is a fixed
// default here; only the device-class flags are computed, from the Java side
// and the device's graphics facts.
class ServerSettings : public RefCounted {
public:
    // Made on first use together with its platform part, then kept for the run.
    static ServerSettings* sharedInstance();

    ~ServerSettings() override;

    // A new numeric gate, not yet set up or shown; null when it cannot be built.
    virtual NumericParentalGateScene* buildDefaultParentalGate();
    virtual bool isSummarySkillFilterToBeShownInPractice();  // false
    // Reads the device-class flags again; true.
    virtual bool initialize();
    // "Quazzle - Multiplayer Progress Report for %s" or "Quazzle Progress Report for %s".
    virtual BoxedString* getProgressReportEmailSubjectFormat();
    virtual int getConqueringThreshold();  // 10
    // Analytics sinks; they do nothing.
    virtual void logMoveToStageAndParameters(const std::string& screen, RefDictionary* parameters);
    virtual void logAnalyticsEvent(const std::string& eventName);
    // Posts "remote_settings_available" without an object.
    virtual void onSettingsRefreshed();
    virtual bool isSkillFilterShownOnLogin();  // false
    virtual bool isLightsEnabled();            // false
    virtual bool init();
    virtual bool isTablet();
    virtual bool isLargeTablet();

    // Test and host hook: the next sharedInstance() builds a fresh singleton.
    static void destroyInstance();

    ServerSettings() = default;

private:
    void readPlatformValues();
};
