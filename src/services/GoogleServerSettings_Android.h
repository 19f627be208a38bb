#pragma once

// The platform part of ServerSettings: the fixed tunables and the device-class
// flags read from the Java side and the graphics facts of the device.
class GoogleServerSettings_Android {
public:
    virtual ~GoogleServerSettings_Android() = default;

    // Tablet flags: the Java side says so, the texture limit is above 2048 px
    // and the longer frame side is at least 1024 px.
    void initialize();

    int conqueringThreshold = 10;
    bool summarySkillFilterInPractice = false;
    bool isTablet = false;
    bool isLargeTablet = false;
};
