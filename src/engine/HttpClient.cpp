/*
 * Each request is copied into a job on the sending thread, queued under one mutex and carried out
 * by a single worker thread, which hands the outcome back through EngineThread::post. The worker
 * reads only the job's copies and merely carries the request's reference along. Two flags end the
 * work: stopping_, checked under the mutex between jobs, and abort_, an atomic that the running
 * transfer polls. Shutting down sets both, joins the worker and then lets the leftover jobs go on
 * the calling thread.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <functional>
#include <utility>

#include "engine/EngineThread.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"

namespace {

HttpClient*& instance() {
    static HttpClient* client = nullptr;  // never destroyed: the host shuts it down
    return client;
}

// With bounds of 1 and 60, a 0 becomes 1 and a 90 becomes 60. Zero must not reach curl, where it
// does not mean an immediate timeout: for the whole transfer it means no limit.
int heldToBounds(int seconds) { return std::clamp(seconds, HttpClient::kShortestTimeout, HttpClient::kLongestTimeout); }

// The request's reference, let go on the engine thread wherever the job ends.
struct RequestReference {
    explicit RequestReference(HttpRequest* request) : request(request) { request->retain(); }
    ~RequestReference() { request->release(); }
    HttpRequest* request;
};

struct Result {
    long code = 0;
    bool succeeded = false;
    std::vector<char> body;
    std::string error;
};

// Header names ignore case, so each character is lowered before comparing. The colon belongs to
// the prefix: "Content-Type-Extra: x" does not match. The cast keeps tolower defined for bytes
// above 127.
bool namesContentType(const std::string& line) {
    static const std::string name = "content-type:";
    if (line.size() < name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return false;
    }
    return true;
}

// Called once per chunk, so it appends. Returning anything but the full byte count would make curl
// fail the transfer.
std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<std::vector<char>*>(target);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

// Without a write function curl would print the body to standard output.
std::size_t dropBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// Non-zero stops the transfer.
int stopWhenAsked(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Runs on the worker in the middle of a transfer, so it reads an atomic instead of taking the
    // mutex.
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

struct HttpClient::Job {
    // Shared so that the posted closure can be copied while the request is still retained once and
    // released once.
    std::shared_ptr<RequestReference> reference;
    std::string url;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::string body;
    std::vector<std::string> headers;
    bool keepsResponse = false;
    long connectTimeout = 0;
    long readTimeout = 0;
};

namespace {

// Blocks until the transfer ends, fails or is stopped. A failure is told through the result's
// error text, not thrown.
Result perform(const HttpClient::Job& job, std::atomic<bool>* stopping) {
    Result result;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        result.error = "the transfer could not be made";
        return result;
    }
    // Curl writes here during the transfer; the leading zero lets the code below tell whether it
    // wrote a message.
    char error[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects: curl follows none unless asked to.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The second limit covers connecting too: with 10 seconds to connect and 5 in all, the
    // transfer ends after 5.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, job.connectTimeout);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, job.readTimeout);
    // Curl calls the progress function only when this is switched off, and without those calls a
    // stop request would go unnoticed until the timeout.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, stopWhenAsked);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, stopping);
    if (job.keepsResponse) {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keepBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    } else {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, dropBody);
    }

    // POST and PUT send a body even when it is empty, which gives Content-Length: 0; DELETE sends
    // one only when there are bytes.
    const bool sendsBody = job.type != HttpRequest::Type::GET &&
                           (job.type != HttpRequest::Type::DELETE || !job.body.empty());
    switch (job.type) {
        case HttpRequest::Type::GET:
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            break;
        case HttpRequest::Type::POST:
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            break;
        case HttpRequest::Type::PUT:
            // This changes only the method's name on the wire; the bytes come from the post fields
            // set below.
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpRequest::Type::DELETE:
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
    }
    if (sendsBody) {
        // Curl keeps the pointer without copying, so the job must outlive the transfer. The
        // explicit size lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    }

    // The request's own lines, and none of curl's: no Accept, no Expect, and
    // no form content type for a body that names none.
    curl_slist* headers = nullptr;
    bool namedContentType = false;
    for (const std::string& line : job.headers) {
        headers = curl_slist_append(headers, line.c_str());
        namedContentType = namedContentType || namesContentType(line);
    }
    // A name with nothing after its colon tells curl to leave out the header it would add itself.
    headers = curl_slist_append(headers, "Accept:");
    headers = curl_slist_append(headers, "Expect:");
    if (sendsBody && !namedContentType) headers = curl_slist_append(headers, "Content-Type:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = curl_easy_perform(curl);
    // Asked for after a failure as well, so a status that arrived before the break is kept; it
    // stays 0 when none came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.code);
    result.succeeded = code == CURLE_OK;
    if (!result.succeeded) {
        result.error = error[0] != '\0' ? error : curl_easy_strerror(code);
        // What arrived before the failure (a body cut short) is no answer.
        std::vector<char>().swap(result.body);
    }
    // Curl reads this list during the transfer, so it can be freed only afterwards.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    if (instance() == nullptr) instance() = new HttpClient();
    return instance();
}

// Tests the pointer instead of calling getInstance, which would make a client just to stop it.
void HttpClient::shutdownInstance() {
    if (instance() != nullptr) instance()->shutdown();
}

HttpClient::HttpClient() { curl_global_init(CURL_GLOBAL_DEFAULT); }

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::setTimeoutForConnect(int seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    connectTimeout_ = heldToBounds(seconds);
}

int HttpClient::getTimeoutForConnect() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connectTimeout_;
}

void HttpClient::setTimeoutForRead(int seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    readTimeout_ = heldToBounds(seconds);
}

int HttpClient::getTimeoutForRead() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return readTimeout_;
}

void HttpClient::send(HttpRequest* request) {
    if (request == nullptr) return;
    auto job = std::make_unique<Job>();
    job->reference = std::make_shared<RequestReference>(request);
    job->url = request->getUrl();
    job->type = request->getRequestType();
    job->body = request->getRequestData();
    job->headers = request->getHeaders();
    job->keepsResponse = static_cast<bool>(request->getResponseCallback());
    std::lock_guard<std::mutex> lock(mutex_);
    job->connectTimeout = connectTimeout_;
    job->readTimeout = readTimeout_;
    waiting_.push_back(std::move(job));
    // True before the first send and after a shutdown has joined the worker. The flags are reset
    // before the new thread starts, or it would leave at once.
    if (!worker_.joinable()) {
        stopping_ = false;
        abort_ = false;
        worker_ = std::thread([this] { workerLoop(); });
    }
    wake_.notify_one();
}

void HttpClient::workerLoop() {
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            // Stopping wins over waiting jobs; they stay queued for shutdown to release.
            if (stopping_) return;
            job = std::move(waiting_.front());
            waiting_.pop_front();
        }
        // The mutex is free during the transfer, so send and the timeout setters do not wait for
        // the network.
        Result result = perform(*job, &abort_);
        std::lock_guard<std::mutex> lock(mutex_);
        // An outcome that arrives after the stop is dropped, even a good one. The job is parked so
        // that its request is not released on this thread.
        if (stopping_) {
            stopped_.push_back(std::move(job));
            return;
        }
        // The handler, the response and the request's release all run on the engine thread.
        // Moved, never copied, so the last reference is always the engine thread's.
        auto answer = std::make_shared<Result>(std::move(result));
        EngineThread::post([this, reference = std::move(job->reference), answer] {
            HttpRequest* request = reference->request;
            const HttpRequest::ResponseCallback& callback = request->getResponseCallback();
            if (!callback) return;
            RefPtr<HttpResponse> response(HttpResponse::create(request, answer->code, answer->succeeded,
                                                               std::move(answer->body), std::move(answer->error)));
            callback(this, response.get());
        });
    }
}

void HttpClient::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        abort_ = true;
    }
    wake_.notify_all();
    // Joined without the mutex, which the worker needs in order to leave; holding it here would
    // deadlock. A repeated call finds nothing to join.
    if (worker_.joinable()) worker_.join();
    std::deque<std::unique_ptr<Job>> waiting;
    std::vector<std::unique_ptr<Job>> stopped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapped into locals so that the requests are released at the end of the function, after
        // the mutex is free.
        waiting.swap(waiting_);
        stopped.swap(stopped_);
    }
}
