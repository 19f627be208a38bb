/*
 * Maps a game mode to one of two process-wide transports and keeps the replaceable singleton
 * through which callers ask.
 */
#include "multiplayer/transports/MultiplayerHelperProvider.h"

#include "multiplayer/transports/MultiPeerHelper.h"
#include "multiplayer/transports/SplitScreenMultiplayerHelper.h"

namespace {
MultiplayerHelperProvider* shared = nullptr;  // one reference
}  // namespace

MultiplayerHelperProvider* MultiplayerHelperProvider::sharedInstance() {
    if (shared == nullptr) {
        shared = new MultiplayerHelperProvider();
        shared->init();
    }
    return shared;
}

// The new provider is retained and the old one's reference dropped; after null, the next
// `sharedInstance` call builds a plain provider again.
void MultiplayerHelperProvider::setSharedInstance(MultiplayerHelperProvider* provider) {
    assignRetained(shared, provider);
}

MultiplayerHelper* MultiplayerHelperProvider::multiplayerHelperFor(GameMode mode) {
    if (mode == kGameModeNearbyDevices) return MultiPeerHelper::sharedInstance();
    return SplitScreenMultiplayerHelper::sharedInstance();
}

// Goes through the virtual lookup, so a subclass that overrides only `multiplayerHelperFor`
// changes this answer too.
MultiplayerHelper* MultiplayerHelperProvider::multiplayerHelperForDelegate(GameMode mode,
                                                                           MultiPlayerDelegate* /*delegate*/) {
    return multiplayerHelperFor(mode);
}
