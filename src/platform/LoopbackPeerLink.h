#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// One end of a link between two processes of this machine over a loopback
// TCP socket, the desktop's stand-in for the platform's peer-to-peer
// service. The listening end binds 127.0.0.1 on a free port and writes the
// port, as decimal text, to the rendezvous file (whole, by renaming); the
// joining end waits for that file and connects. Each message travels as one
// frame: its length in 4 bytes, most significant first, then its bytes, so
// one send is one message on the other side.
//
// Life: `start` searches on a thread of its own, which then reads the
// frames; the events are called from that thread, as the platform calls its
// native entries: `connected` once the two ends are linked, `noPeer` when
// the search ran out of time, `received` per frame, `disconnected` when the
// peer went (its socket closed, a broken frame or a frame over the limit,
// or no frame for the idle time). `close` ends the link from this side and
// reports nothing; the destructor closes. An event must not call `close`.
// Every wait is bounded by the configuration.
class LoopbackPeerLink {
public:
    enum class Role { Listen, Join };

    struct Config {
        Role role = Role::Listen;
        std::string rendezvousFile;
        std::chrono::milliseconds searchTimeout{30000};
        std::chrono::milliseconds sendTimeout{2000};
        std::chrono::milliseconds idleTimeout{30000};
        std::size_t maxFrameBytes = 1u << 20;
    };

    struct Events {
        std::function<void()> connected;
        std::function<void()> noPeer;
        std::function<void(const std::string&)> received;
        std::function<void()> disconnected;
    };

    LoopbackPeerLink(Config config, Events events);
    ~LoopbackPeerLink();
    LoopbackPeerLink(const LoopbackPeerLink&) = delete;
    LoopbackPeerLink& operator=(const LoopbackPeerLink&) = delete;

    // False when it was started already.
    bool start();
    // One message; false when the ends are not linked or the frame could not
    // be written within the send timeout (the link is then broken).
    bool send(const std::string& text);
    void close();
    bool isLinked() const { return linked_.load(); }
    // The port the listening end listens on (0 before it does).
    int listeningPort() const { return listeningPort_.load(); }

    // The 4-byte length before each frame.
    static std::string frameHeader(std::size_t length);

private:
    void run();
    bool listenForPeer();
    bool joinPeer();
    void readFrames();
    // Reads exactly `size` bytes, waiting in short slices; false on the
    // peer's end, an error, our close or the idle time running out.
    bool readExactly(char* into, std::size_t size, std::chrono::steady_clock::time_point& lastFrame);
    void shutdownSocket();

    Config config_;
    Events events_;
    std::thread worker_;
    std::atomic<bool> started_{false};
    std::atomic<bool> closing_{false};
    std::atomic<bool> linked_{false};
    std::atomic<int> socket_{-1};
    std::atomic<int> listener_{-1};
    std::atomic<int> listeningPort_{0};
    std::mutex sendMutex_;
};
