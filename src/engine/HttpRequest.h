#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/RefCounted.h"

class HttpClient;
class HttpResponse;

// One HTTP request for the HttpClient: the address, the method, the body
// bytes, header lines ("Name: value", sent in order) and the handler that
// gets the response on the engine thread. The client reads the request when
// it is sent; changing it afterwards changes nothing of that send.
class HttpRequest : public RefCounted {
public:
    enum class Type { GET, POST, PUT, DELETE };
    using ResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

    static HttpRequest* create();
    bool init() { return true; }

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    // A GET sends no body.
    void setRequestData(const char* data, std::size_t size) { data_.assign(data, data + size); }
    const std::string& getRequestData() const { return data_; }
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    // Without one, the response is not kept.
    void setResponseCallback(ResponseCallback callback) { callback_ = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return callback_; }

    HttpRequest() = default;

private:
    std::string url_;
    Type type_ = Type::GET;
    std::string data_;
    std::vector<std::string> headers_;
    ResponseCallback callback_;
};
