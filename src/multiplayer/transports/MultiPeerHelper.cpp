/*
 * Each operation is handed straight on to the one Android bridge, which holds the delegate and the
 * match state, so this class can be called without keeping anything in step with it.
 */
#include "multiplayer/transports/MultiPeerHelper.h"

#include "multiplayer/transports/MultiPeerHelper_Android.h"

// Creates the bridge along with itself on first use; both live until the process ends.
MultiPeerHelper* MultiPeerHelper::sharedInstance() {
    static MultiPeerHelper* shared = [] {
        auto* made = new MultiPeerHelper();
        made->init();
        MultiPeerHelper_Android::getSharedInstance();
        return made;
    }();
    return shared;
}

void MultiPeerHelper::findMatchWithMinPlayersMaxPlayerViewControllerDelegate(int minimumPlayers, int maximumPlayers,
                                                                             MultiPlayerDelegate* delegate) {
    MultiPeerHelper_Android::getSharedInstance()->findMatchWithMinPlayersMaxPlayerViewControllerDelegate(
        minimumPlayers, maximumPlayers, delegate);
}

void MultiPeerHelper::cleanup() { MultiPeerHelper_Android::getSharedInstance()->cleanup(); }

void MultiPeerHelper::clearDelegate() { MultiPeerHelper_Android::getSharedInstance()->clearDelegate(); }

// False means that the bridge holds no delegate or that the Java send failed; the second also ends
// a running match.
bool MultiPeerHelper::sendDataToAllPlayers(const std::string& text) {
    return MultiPeerHelper_Android::getSharedInstance()->sendDataToAllPlayers(text);
}

bool MultiPeerHelper::sendDataToAllPlayersWithDelegate(const std::string& text, MultiPlayerDelegate* /*sender*/) {
    return MultiPeerHelper_Android::getSharedInstance()->sendDataToAllPlayers(text);
}
