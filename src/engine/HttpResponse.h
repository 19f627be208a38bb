#pragma once
#include <string>
#include <vector>

#include "engine/RefCounted.h"

class HttpRequest;

// What came back for a request: the HTTP status (0 when no answer came),
// whether the exchange itself worked (a 500 works; a refused address, a
// closed port or a timeout does not), the body bytes and the transport's
// error text.
class HttpResponse : public RefCounted {
public:
    static HttpResponse* create(HttpRequest* request, long responseCode, bool succeeded, std::vector<char> data,
                                std::string error);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    long getResponseCode() const { return responseCode_; }
    bool isSucceed() const { return succeeded_; }
    const std::vector<char>* getResponseData() const { return &data_; }
    const std::string& getErrorBuffer() const { return error_; }

    bool init(HttpRequest* request, long responseCode, bool succeeded, std::vector<char> data, std::string error);
    HttpResponse() = default;

private:
    HttpRequest* request_ = nullptr;  // retained
    long responseCode_ = 0;
    bool succeeded_ = false;
    std::vector<char> data_;
    std::string error_;
};
