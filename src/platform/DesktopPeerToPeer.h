#pragma once
#include <memory>
#include <mutex>

#include "platform/LoopbackPeerLink.h"

// The desktop's stand-in for the Java class of the platform's peer-to-peer
// service ("com/tessavon/quazzle2/p2p/P2PWrapper"): its three static methods
// registered with the desktop Java bridge, carried over a LoopbackPeerLink to
// another process of this machine. A search makes a new link; what the link
// reports reaches the library through the service's native entries, called
// from the link's own thread as the platform calls them from its threads.
// `cleanup` closes the link without a report.
class DesktopPeerToPeer {
public:
    static DesktopPeerToPeer& instance();

    // Registers the methods; each search links as the configuration says.
    void install(const LoopbackPeerLink::Config& config);
    // Closes the link and takes the methods away.
    void uninstall();
    bool isLinked() const;

private:
    DesktopPeerToPeer() = default;
    void search();
    void cleanup();
    bool send(const std::string& text);

    mutable std::mutex mutex_;
    LoopbackPeerLink::Config config_;
    std::unique_ptr<LoopbackPeerLink> link_;
};
