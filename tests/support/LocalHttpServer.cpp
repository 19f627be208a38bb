/*
 * Runs a tiny HTTP server on a thread of its own, from construction to destruction. The thread
 * polls the listener, reads one request, logs it, waits out the delay, answers and closes before
 * taking the next connection. The test's thread changes the answer and reads the log meanwhile, so
 * the settings, the log and the stop flag are shared under one mutex. The condition variable wakes
 * a waiting answer both for a stop and for a new delay.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// Binding to port 0 lets the kernel pick a free port, which getsockname then reads back. On
// failure the descriptor is closed, `port` is left as it was and -1 comes back.
int listeningSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Reads until the head has ended and the body of its Content-Length arrived,
// or the peer stops sending.
std::string readRequest(int connection) {
    std::string data;
    char chunk[4096];
    for (;;) {
        // Searched again in the whole buffer on each pass, since the blank line may arrive split
        // between two receives.
        const std::size_t headEnd = data.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            std::size_t length = 0;
            std::istringstream head(data.substr(0, headEnd));
            std::string line;
            while (std::getline(head, line)) {
                // 15 is the length of the header's name with its colon; strtoul skips the space
                // after it and stops at the '\r'. Without such a line the length stays 0 and the
                // request ends with its head.
                if (line.rfind("Content-Length:", 0) == 0) length = std::strtoul(line.c_str() + 15, nullptr, 10);
            }
            if (data.size() >= headEnd + 4 + length) return data;
        }
        pollfd ready{connection, POLLIN, 0};
        // A peer silent for five seconds ends the read, and what has arrived so far is used as the
        // request.
        if (::poll(&ready, 1, 5000) <= 0) return data;
        const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
        if (got <= 0) return data;
        data.append(chunk, static_cast<std::size_t>(got));
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    listener_ = listeningSocket(port_);
    if (listener_ < 0) std::abort();
    // Started last, in the constructor's body, so the thread finds the listener open and the
    // members declared after it already built.
    thread_ = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    {
        // The flag is set under the mutex so that a waiting answer cannot miss it, and the lock is
        // given up before the join because the thread needs it to see the flag. The listener is
        // closed after the join, when nobody polls it any more.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    thread_.join();
    ::close(listener_);
}

void LocalHttpServer::respond(int status, const std::string& body, const std::vector<std::string>& headers) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
    body_ = body;
    headers_ = headers;
}

void LocalHttpServer::setDelayMilliseconds(int milliseconds) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        delayMilliseconds_ = milliseconds;
    }
    stopped_.notify_all();
}

void LocalHttpServer::cutBodyAfter(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    bodyBytesSent_ = bytes;
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int LocalHttpServer::closedPort() {
    int port = 0;
    const int fd = listeningSocket(port);
    ::close(fd);
    return port;
}

void LocalHttpServer::serve() {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
        }
        pollfd ready{listener_, POLLIN, 0};
        // The short timeout brings the loop back to the stop flag every 20 ms when no client
        // comes.
        if (::poll(&ready, 1, 20) <= 0) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        answer(connection);
        ::close(connection);
    }
}

void LocalHttpServer::answer(int connection) {
    const std::string data = readRequest(connection);
    Request request;
    const std::size_t headEnd = data.find("\r\n\r\n");
    std::istringstream head(data.substr(0, headEnd));
    std::string line;
    bool first = true;
    while (std::getline(head, line)) {
        // getline splits at '\n' and leaves the '\r' of each line's end behind.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (first) {
            request.requestLine = line;
            first = false;
        } else {
            request.headers.push_back(line);
        }
    }
    if (headEnd != std::string::npos) request.body = data.substr(headEnd + 4);

    std::unique_lock<std::mutex> lock(mutex_);
    // Logged before the delay, so a test can see a request that is still waiting for its answer.
    requests_.push_back(request);
    // The delay as it is now: a test may shorten it while the server waits.
    const auto start = std::chrono::steady_clock::now();
    // The deadline is worked out again after each wake-up: a delay of 3000 ms cut to 100 ms after
    // half a second ends at once. Waiting releases the mutex, so a respond() made meanwhile still
    // shapes this answer.
    while (!stopping_ && std::chrono::steady_clock::now() < start + std::chrono::milliseconds(delayMilliseconds_)) {
        stopped_.wait_until(lock, start + std::chrono::milliseconds(delayMilliseconds_));
    }
    if (stopping_) return;
    // Content-Length counts the whole body even when it is cut: 5000 bytes cut after 1000 announce
    // 5000, and the client sees the connection close early.
    std::string response = "HTTP/1.1 " + std::to_string(status_) + " Status\r\nContent-Length: " +
                           std::to_string(body_.size()) + "\r\nConnection: close\r\n";
    for (const std::string& header : headers_) response += header + "\r\n";
    response += "\r\n" + body_.substr(0, bodyBytesSent_);
    // Sending without the lock keeps a slow client from blocking the test's calls.
    lock.unlock();
    std::size_t sent = 0;
    while (sent < response.size()) {
        // One send may take just part of the data, hence the loop. MSG_NOSIGNAL turns a peer that
        // has gone into an error result instead of a signal that would end the process.
        const ssize_t wrote = ::send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) break;
        sent += static_cast<std::size_t>(wrote);
    }
}
