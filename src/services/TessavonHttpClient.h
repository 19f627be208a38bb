#pragma once
#include <functional>
#include <string>

#include "engine/HttpRequest.h"
#include "engine/RefCounted.h"

class HttpResponse;

// Sends one request with a JSON body and hands the response body back as
// text. An extra header is one whole header line ("Authorization: ...");
// with one the request carries it and then the JSON content type, without
// one no header line of its own. The callback gets the body whatever the
// status (an error page too), or the empty text when no answer came (a
// failed request, a body cut short included); it runs on the engine thread.
// A status other than 2xx and a failed request are logged (the address
// without its user, password, query or fragment). An extra header holding a
// line break is refused: logged, nothing sent, the callback gets the empty
// text. Engine thread only; one client for the whole run.
class TessavonHttpClient : public RefCounted {
public:
    using Callback = std::function<void(const std::string& body)>;

    static const char* const kJsonContentType;

    static TessavonHttpClient* defaultClient();
    virtual bool init() { return true; }

    void sendRequest(const std::string& url, const std::string& body, HttpRequest::Type method,
                     const std::string& extraHeader, Callback callback);
    // The body as text; "" without a response.
    static std::string getResponseString(HttpResponse* response);
    // The address as a log line may show it: no user, password, query or fragment.
    static std::string addressForLog(const std::string& url);

private:
    TessavonHttpClient() = default;
};

namespace TessavonLogger {
// "dd-mm-yyyy hh:mm:ss:  text", local time on the 12-hour clock without a
// morning or afternoon mark.
std::string wrap_timestamp(const std::string& text);
}  // namespace TessavonLogger
