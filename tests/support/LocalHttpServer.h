#pragma once
// A small HTTP server on 127.0.0.1 for tests of the HTTP client: it takes
// one connection at a time, records each request (its request line, its
// header lines in order and its body), optionally waits, and answers with
// the configured status, header lines and body, then closes.
//
//   LocalHttpServer server;             // listens on an ephemeral port
//   server.respond(500, "oops");        // what every request gets
//   server.setDelayMilliseconds(3000);  // before it answers (a change ends a wait early)
//   server.cutBodyAfter(1000);          // sends that much of the body, then closes
//   server.url("/path")                 // "http://127.0.0.1:<port>/path"
//   server.requests()                   // what arrived so far
//   LocalHttpServer::closedPort()       // a port nobody listens on
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
public:
    struct Request {
        std::string requestLine;           // "POST /path HTTP/1.1"
        std::vector<std::string> headers;  // as received, in order
        std::string body;
    };

    LocalHttpServer();
    ~LocalHttpServer();  // stops at once, also while it waits to answer
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void respond(int status, const std::string& body, const std::vector<std::string>& headers = {});
    void setDelayMilliseconds(int milliseconds);
    // Every answer sends only the first `bytes` of its body, its Content-Length
    // still that of the whole body, and then closes the connection.
    void cutBodyAfter(std::size_t bytes);

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    std::vector<Request> requests() const;

    static int closedPort();

private:
    void serve();
    void answer(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    int status_ = 200;
    std::string body_;
    std::vector<std::string> headers_;
    int delayMilliseconds_ = 0;
    std::size_t bodyBytesSent_ = std::string::npos;  // npos: the whole body
    std::vector<Request> requests_;
};
