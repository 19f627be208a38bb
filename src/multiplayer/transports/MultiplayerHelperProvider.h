#pragma once
#include "app/TessavonEnum.h"
#include "engine/RefCounted.h"

class MultiPlayerDelegate;
class MultiplayerHelper;

// Picks the peer transport of a game mode: the nearby-devices transport for
// mode 3, the split-screen transport for every other mode. A process-wide
// singleton without state; callers ask anew for every operation.
class MultiplayerHelperProvider : public RefCounted {
public:
    static MultiplayerHelperProvider* sharedInstance();
    // Replaces the singleton (retained; null restores the plain one): tests
    // link two strategies of one process with a transport of their own.
    static void setSharedInstance(MultiplayerHelperProvider* provider);

    ~MultiplayerHelperProvider() override = default;
    virtual MultiplayerHelper* multiplayerHelperFor(GameMode mode);
    virtual bool init() { return true; }
    // The transport a strategy (or its board) uses; the mode's transport
    // whatever the delegate, unless a test provider links two strategies.
    virtual MultiplayerHelper* multiplayerHelperForDelegate(GameMode mode, MultiPlayerDelegate* delegate);
};
