#include "platform/LoopbackPeerLink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/AndroidLog.h"

namespace {

const char* const kLogTag = "P2PWrapper";
constexpr std::chrono::milliseconds kSlice{50};
using Clock = std::chrono::steady_clock;

int sliceUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<long long>(0, std::min<long long>(left.count(), kSlice.count())));
}

void configure(int fd, std::chrono::milliseconds sendTimeout) {
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    timeval timeout{};
    timeout.tv_sec = static_cast<time_t>(sendTimeout.count() / 1000);
    timeout.tv_usec = static_cast<suseconds_t>((sendTimeout.count() % 1000) * 1000);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

// The port a listening end wrote, or 0 while there is none.
int portIn(const std::string& file) {
    std::ifstream in(file);
    long port = 0;
    if (!(in >> port) || port < 1 || port > 65535) return 0;
    return static_cast<int>(port);
}

bool writeWhole(const std::string& file, const std::string& text) {
    const std::string partial = file + ".partial-" + std::to_string(::getpid());
    {
        std::ofstream out(partial, std::ios::trunc);
        if (!(out << text << "\n") || !out.flush()) return false;
    }
    return std::rename(partial.c_str(), file.c_str()) == 0;
}

}  // namespace

LoopbackPeerLink::LoopbackPeerLink(Config config, Events events)
    : config_(std::move(config)), events_(std::move(events)) {}

LoopbackPeerLink::~LoopbackPeerLink() { close(); }

std::string LoopbackPeerLink::frameHeader(std::size_t length) {
    std::string header(4, '\0');
    for (int i = 0; i < 4; ++i) header[i] = static_cast<char>((length >> (8 * (3 - i))) & 0xFF);
    return header;
}

bool LoopbackPeerLink::start() {
    if (started_.exchange(true)) return false;
    worker_ = std::thread([this] { run(); });
    return true;
}

void LoopbackPeerLink::run() {
    const bool found = config_.role == Role::Listen ? listenForPeer() : joinPeer();
    if (!found) {
        if (!closing_ && events_.noPeer) events_.noPeer();
        return;
    }
    linked_ = true;
    if (!closing_ && events_.connected) events_.connected();
    readFrames();
    linked_ = false;
    if (!closing_ && events_.disconnected) events_.disconnected();
}

bool LoopbackPeerLink::listenForPeer() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        AndroidLog::print(AndroidLog::ERROR, kLogTag, "cannot listen on the loopback: %s", std::strerror(errno));
        ::close(fd);
        return false;
    }
    listener_ = fd;
    listeningPort_ = ntohs(address.sin_port);
    if (!writeWhole(config_.rendezvousFile, std::to_string(listeningPort_.load()))) {
        AndroidLog::print(AndroidLog::ERROR, kLogTag, "cannot write the port to %s", config_.rendezvousFile.c_str());
    } else {
        AndroidLog::print(AndroidLog::INFO, kLogTag, "listening on port %d (written to %s)", listeningPort_.load(),
                          config_.rendezvousFile.c_str());
    }
    const Clock::time_point deadline = Clock::now() + config_.searchTimeout;
    int accepted = -1;
    while (!closing_ && Clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, sliceUntil(deadline)) <= 0) continue;
        accepted = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (accepted >= 0) break;
    }
    listener_ = -1;
    ::close(fd);
    std::remove(config_.rendezvousFile.c_str());
    if (accepted < 0) {
        if (!closing_) {
            AndroidLog::print(AndroidLog::INFO, kLogTag, "no peer joined within %lld ms",
                              static_cast<long long>(config_.searchTimeout.count()));
        }
        return false;
    }
    configure(accepted, config_.sendTimeout);
    socket_ = accepted;
    AndroidLog::print(AndroidLog::INFO, kLogTag, "a peer joined on port %d", listeningPort_.load());
    return true;
}

bool LoopbackPeerLink::joinPeer() {
    const Clock::time_point deadline = Clock::now() + config_.searchTimeout;
    while (!closing_ && Clock::now() < deadline) {
        const int port = portIn(config_.rendezvousFile);
        if (port != 0) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<std::uint16_t>(port));
            if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                configure(fd, config_.sendTimeout);
                socket_ = fd;
                AndroidLog::print(AndroidLog::INFO, kLogTag, "joined the peer on port %d", port);
                return true;
            }
            if (fd >= 0) ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(sliceUntil(deadline)));
    }
    if (!closing_) {
        AndroidLog::print(AndroidLog::INFO, kLogTag, "no peer to join at %s within %lld ms",
                          config_.rendezvousFile.c_str(), static_cast<long long>(config_.searchTimeout.count()));
    }
    return false;
}

bool LoopbackPeerLink::readExactly(char* into, std::size_t size, Clock::time_point& lastFrame) {
    std::size_t got = 0;
    while (got < size) {
        if (closing_) return false;
        const Clock::time_point idleEnd = lastFrame + config_.idleTimeout;
        if (Clock::now() >= idleEnd) {
            AndroidLog::print(AndroidLog::INFO, kLogTag, "nothing from the peer for %lld ms: the peer is gone",
                              static_cast<long long>(config_.idleTimeout.count()));
            return false;
        }
        pollfd waiting{socket_.load(), POLLIN, 0};
        const int ready = ::poll(&waiting, 1, sliceUntil(idleEnd));
        if (ready < 0 && errno != EINTR) return false;
        if (ready <= 0) continue;
        const ssize_t n = ::recv(socket_.load(), into + got, size - got, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
        lastFrame = Clock::now();
    }
    return true;
}

void LoopbackPeerLink::readFrames() {
    Clock::time_point lastFrame = Clock::now();
    for (;;) {
        unsigned char header[4];
        if (!readExactly(reinterpret_cast<char*>(header), sizeof header, lastFrame)) return;
        const std::size_t length = (std::size_t{header[0]} << 24) | (std::size_t{header[1]} << 16) |
                                   (std::size_t{header[2]} << 8) | std::size_t{header[3]};
        if (length > config_.maxFrameBytes) {
            AndroidLog::print(AndroidLog::ERROR, kLogTag, "a frame of %zu bytes is over the limit of %zu: link closed",
                              length, config_.maxFrameBytes);
            return;
        }
        std::string text(length, '\0');
        if (length > 0 && !readExactly(&text[0], length, lastFrame)) return;
        if (!closing_ && events_.received) events_.received(text);
    }
}

bool LoopbackPeerLink::send(const std::string& text) {
    std::lock_guard<std::mutex> lock(sendMutex_);
    const int fd = socket_.load();
    if (!linked_ || fd < 0 || text.size() > config_.maxFrameBytes) return false;
    const std::string frame = frameHeader(text.size()) + text;
    std::size_t sent = 0;
    while (sent < frame.size()) {
        const ssize_t n = ::send(fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            AndroidLog::print(AndroidLog::ERROR, kLogTag, "a message could not be sent: %s",
                              n < 0 ? std::strerror(errno) : "nothing written");
            // Half a frame would garble every later one.
            ::shutdown(fd, SHUT_RDWR);
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void LoopbackPeerLink::shutdownSocket() {
    const int fd = socket_.load();
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

void LoopbackPeerLink::close() {
    closing_ = true;
    shutdownSocket();
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
    std::lock_guard<std::mutex> lock(sendMutex_);
    linked_ = false;
    const int fd = socket_.exchange(-1);
    if (fd >= 0) ::close(fd);
}
