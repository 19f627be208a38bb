/*
 * Builds the response given to a request's handler, taking over the body and error text by move.
 * Setting it up retains the request and the destructor releases it, so the request outlives its
 * response.
 */
#include "engine/HttpResponse.h"

#include "engine/HttpRequest.h"

HttpResponse* HttpResponse::create(HttpRequest* request, long responseCode, bool succeeded, std::vector<char> data,
                                   std::string error) {
    return makeAutoreleased<HttpResponse>(request, responseCode, succeeded, std::move(data), std::move(error));
}

HttpResponse::~HttpResponse() {
    if (request_) request_->release();
}

bool HttpResponse::init(HttpRequest* request, long responseCode, bool succeeded, std::vector<char> data,
                        std::string error) {
    assignRetained(request_, request);
    responseCode_ = responseCode;
    succeeded_ = succeeded;
    data_ = std::move(data);
    error_ = std::move(error);
    return true;
}
