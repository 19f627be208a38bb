/*
 * Turns a url, a body and an optional header line into an engine request and hands the answer to
 * the callback as text. The client keeps no state per request: what the answer needs travels in
 * the lambda's captures. Log lines pass the url through addressForLog first. The logger helper at
 * the end puts a local time stamp before a text.
 */
#include "services/TessavonHttpClient.h"

#include <ctime>

#include "app/CLSLOG.h"
#include "engine/EngineThread.h"
#include "engine/EpochClock.h"
#include "engine/HttpClient.h"
#include "engine/HttpResponse.h"

const char* const TessavonHttpClient::kJsonContentType = "Content-Type: application/json; charset=utf-8";

TessavonHttpClient* TessavonHttpClient::defaultClient() {
    static TessavonHttpClient* client = nullptr;  // never released
    if (client == nullptr) {
        client = new TessavonHttpClient();
        client->init();
    }
    return client;
}

void TessavonHttpClient::sendRequest(const std::string& url, const std::string& body, HttpRequest::Type method,
                                     const std::string& extraHeader, Callback callback) {
    // A line break would end the header line and start another of the caller's text.
    if (extraHeader.find_first_of("\r\n") != std::string::npos) {
        CLSLOG("The request to %s is not sent: its extra header holds a line break", addressForLog(url).c_str());
        // Posted instead of called directly, so the callback does not run inside sendRequest,
        // before the caller has finished its own work.
        if (callback) EngineThread::post([callback] { callback(std::string()); });
        return;
    }
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(method);
    request->setRequestData(body.data(), body.size());
    if (!extraHeader.empty()) request->setHeaders({extraHeader, kJsonContentType});
    // Without a callback no response handler is set, so a failure or a bad status is not logged
    // either.
    if (callback) {
        request->setResponseCallback([callback, url](HttpClient*, HttpResponse* response) {
            // Both branches only log; the callback below runs in every case and cannot tell the
            // status from the text.
            if (!response->isSucceed()) {
                CLSLOG("The request to %s failed: %s", addressForLog(url).c_str(), response->getErrorBuffer().c_str());
            } else if (response->getResponseCode() < 200 || response->getResponseCode() > 299) {
                CLSLOG("The request to %s answered status %ld", addressForLog(url).c_str(), response->getResponseCode());
            }
            callback(getResponseString(response));
        });
    }
    HttpClient::getInstance()->send(request);
}

std::string TessavonHttpClient::getResponseString(HttpResponse* response) {
    if (response == nullptr) return std::string();
    const std::vector<char>* data = response->getResponseData();
    // Copying by range keeps zero bytes, where a C string would end at the first.
    return std::string(data->begin(), data->end());
}

std::string TessavonHttpClient::addressForLog(const std::string& url) {
    std::string address = url;
    const std::size_t scheme = address.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    // The user and password go before the query is cut: a password holding a
    // '?' or a '#' would otherwise be cut inside and its start shown.
    const std::size_t hostEnd = address.find('/', hostStart);
    // Searching backwards from the first slash finds the last '@' before the path, so one in the
    // path is ignored. "u:p?w@host/a?x=1" has its '@' at 5 and its slash at 10; erasing six
    // characters leaves "host/a?x=1", and the cut below "host/a".
    const std::size_t at = address.rfind('@', hostEnd);
    if (at != std::string::npos && at >= hostStart) address.erase(hostStart, at + 1 - hostStart);
    return address.substr(0, address.find_first_of("?#", hostStart));
}

namespace TessavonLogger {

std::string wrap_timestamp(const std::string& text) {
    const std::time_t now = static_cast<std::time_t>(EpochClock::nowEpochSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // The stamp takes 19 characters plus the end mark, well within the buffer; 15:04:05 shows as
    // 03:04:05.
    std::strftime(stamp, sizeof stamp, "%d-%m-%Y %I:%M:%S", &local);
    return std::string(stamp) + ":  " + text;
}

}  // namespace TessavonLogger
