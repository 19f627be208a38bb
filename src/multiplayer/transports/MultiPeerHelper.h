#pragma once
#include "engine/RefCounted.h"
#include "multiplayer/transports/MultiplayerHelper.h"

// The transport of two nearby devices: every operation goes to the bridge to
// the platform's peer-to-peer service (MultiPeerHelper_Android). A
// process-wide singleton without fields of its own; sends ignore the sender.
class MultiPeerHelper : public RefCounted, public MultiplayerHelper {
public:
    static MultiPeerHelper* sharedInstance();
    ~MultiPeerHelper() override = default;

    virtual bool init() { return true; }
    void findMatchWithMinPlayersMaxPlayerViewControllerDelegate(int minimumPlayers, int maximumPlayers,
                                                                MultiPlayerDelegate* delegate) override;
    void cleanup() override;
    void clearDelegate() override;
    bool sendDataToAllPlayers(const std::string& text) override;
    bool sendDataToAllPlayersWithDelegate(const std::string& text, MultiPlayerDelegate* sender) override;
    void endMatchNow() override {}
    // Called by the multiplayer home when a learner is logged in.
    virtual void doInitializationActivities() {}

    MultiPeerHelper() = default;
};
