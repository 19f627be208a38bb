#pragma once
#include "engine/RefCounted.h"

class AppStrategy;

// Hands out the application strategy in force. The factory lives for the
// whole run; every strategy it makes is new and autoreleased, for the caller
// to use at once.
class AppStrategyFactory : public RefCounted {
public:
    static AppStrategyFactory* sharedInstance();  // made on first use, never released
    ~AppStrategyFactory() override;

    // A new FullAppStrategy; null when its init fails.
    virtual AppStrategy* getAppStrategy();
    virtual bool init() { return true; }

    AppStrategyFactory() = default;
};
