#pragma once
#include <string>

#include "engine/RefCounted.h"

class Application;
class BoxedString;
class RefDictionary;

// The analytics facade the screens call: one screen view per shown screen and
// one event per user action. It composes the names its sinks expect; events
// for the Java side travel separately over the "RaiseEvent" bus.
class EventTracker : public RefCounted {
public:
    // The singleton, created on first use and kept for the run.
    static EventTracker* defaultTracker();
    ~EventTracker() override;

    virtual bool init();

    // Screen view; an empty screen name sends nothing.
    virtual void logMoveToStageWithInfoWithParameters(BoxedString* screen, BoxedString* info,
                                                      RefDictionary* parameters);
    // One event; a null text counts as empty.
    virtual void logAnalyticsEventWithCategoryWithActionWithLabel(BoxedString* category, BoxedString* action,
                                                                  BoxedString* label);
    virtual void logMoveToStageWithInfoWithParameters(const std::string& screen, const std::string& info,
                                                      RefDictionary* parameters);
    virtual void logAnalyticsEventWithCategoryWithActionWithLabel(const std::string& category,
                                                                  const std::string& action,
                                                                  const std::string& label);
    // Once at launch, with the application object and an empty dictionary.
    virtual void startTrackingWithLaunchOptions(Application* application, RefDictionary* options);
    virtual void logRatingEvent(BoxedString* event);
    // The application came back to the foreground.
    virtual void onBecomeActive();
    virtual void logProgressionStartWithWorldWithLevel(BoxedString* world, BoxedString* level);
    virtual void logProgressionCompleteWithWorldWithLevel(BoxedString* world, BoxedString* level);
    virtual void logProgressionFailedWithWorldWithLevel(BoxedString* world, BoxedString* level);
    virtual void logAnalyticsEventOnScreenWithCurrency(RefDictionary* parameters, BoxedString* screen,
                                                       BoxedString* currency);
    // The application went to the background.
    virtual void onEnterBackground();
    virtual void configureSDKsWithLaunchOptions(Application* application, RefDictionary* options);
    virtual void configureRatingPlugin();
    virtual void configureGoogleAnalytics();
    virtual void measureSessionForMobileAppTracking();
    virtual void configureFBSDK();

    // Starts the analytics bus alone.
    void configureAnalytics();
    bool getIsActive() const { return isActive; }
    // The Java side's answer.
    bool isNetworkReachable();
    static std::string emptyIfNull(BoxedString* text);

    // The names a screen view goes by: for the edition's tracker, for the
    // shared tracker, and for the remote-settings log ("a_b", "a_b_App", "a:b").
    struct ScreenNames {
        std::string editionName;
        std::string sharedName;
        std::string settingsName;
    };
    static ScreenNames screenNamesFor(const std::string& screen, const std::string& info, const std::string& appName);
    // "category_action_label" without empty parts; "" for the actions
    // "Start", "End", "Completed" and "AchievementUnlocked".
    static std::string settingsEventNameFor(const std::string& category, const std::string& action,
                                            const std::string& label);

    EventTracker() = default;

private:
    bool isActive = false;
};
