#pragma once

class UIStrategy;

// Decides the device class once, from the search-resolution order the
// launch sets, and hands out the matching UI strategy. A process-wide
// singleton that is never freed.
class UIStrategyFactory {
public:
    enum DeviceType { kNone = 0, kTablet = 1, kPhone = 2, kTallPhone = 3, kLargeAndroidTablet = 4 };

    static UIStrategyFactory* getInstance();

    // The class of the first resolution entry that names one.
    void setDeviceType();
    int getDeviceType() const { return deviceType_; }
    // A new autoreleased strategy: the large-tablet one for class 4, the
    // Android one for every other class.
    UIStrategy* getUIStrategy();

private:
    UIStrategyFactory() = default;
    int deviceType_ = kNone;
};
