#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class HttpRequest;

// The engine's HTTP client. `send` returns at once; one worker thread sends
// the requests in the order given, with libcurl, and each response reaches
// its request's handler on the engine thread (EngineThread::post). Only
// http and https addresses are fetched, redirects are not followed (a 3xx
// comes back as it is), and every request ends within its timeouts. A
// failed transfer comes back without a body, whatever part of one arrived
// before it failed (its status, when one came, is kept). Beyond
// its own header lines a request carries only Host and, with a body,
// Content-Length.
//
// Send and shut down on the engine thread. `shutdown` stops the request
// under way and drops the waiting ones: their handlers never run. The
// worker starts again on the next send.
class HttpClient {
public:
    static constexpr int kShortestTimeout = 1;  // seconds
    static constexpr int kLongestTimeout = 60;

    static HttpClient* getInstance();
    // Shuts the client down when one was made (the host, before it exits).
    static void shutdownInstance();

    void send(HttpRequest* request);

    // Seconds, held to kShortestTimeout..kLongestTimeout. The read timeout
    // bounds the whole exchange. Apply to the requests sent afterwards.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;

    void shutdown();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    struct Job;

private:
    void workerLoop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::unique_ptr<Job>> waiting_;
    // Jobs the worker was on when asked to stop; released by `shutdown` on the engine thread.
    std::vector<std::unique_ptr<Job>> stopped_;
    std::thread worker_;
    bool stopping_ = false;
    std::atomic<bool> abort_{false};  // read by the transfer under way
    int connectTimeout_ = 10;
    int readTimeout_ = 30;
};
