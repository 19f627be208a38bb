// The engine's HTTP client against a server of the test on 127.0.0.1: what
// goes on the wire, what comes back to the handler (always on the engine
// thread), the addresses it refuses, its timeouts and its shutdown.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineThread.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

namespace {

// What the handler saw, copied out of the response. The code starts at -1 because the client
// reports 0 when no status came, so an answer that never arrived cannot pass for a failed request.
struct Answer {
    long code = -1;
    bool succeeded = false;
    std::string body;
    std::string error;
    bool onEngineThread = false;
};

class HttpClientTest : public EngineFixture {
protected:
    void TearDown() override {
        // Comes first, so no request is left that could call a handler holding this fixture once
        // it is gone.
        client()->shutdown();
        // The client is a single shared instance, so timeouts changed by one test would carry over
        // into the next if they were not put back.
        client()->setTimeoutForConnect(10);
        client()->setTimeoutForRead(30);
        EngineFixture::TearDown();
    }
    static HttpClient* client() { return HttpClient::getInstance(); }

    // Builds a request without sending it. Its handler appends to `answers_`, which is how
    // sendAndWait() and the tests learn that it has finished.
    HttpRequest* request(const std::string& url, HttpRequest::Type type = HttpRequest::Type::GET,
                         const std::string& body = "", const std::vector<std::string>& headers = {}) {
        HttpRequest* made = HttpRequest::create();
        made->setUrl(url);
        made->setRequestType(type);
        made->setRequestData(body.data(), body.size());
        made->setHeaders(headers);
        made->setResponseCallback([this](HttpClient* from, HttpResponse* response) {
            Answer answer;
            answer.code = response->getResponseCode();
            answer.succeeded = response->isSucceed();
            answer.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
            answer.error = response->getErrorBuffer();
            // True only if the handler ran on the engine thread and was also given the shared
            // client.
            answer.onEngineThread = EngineThread::isCurrent() && from == client();
            answers_.push_back(answer);
        });
        return made;
    }
    // Runs the engine thread's hand-offs until the condition holds (at most 20 s).
    static bool until(const std::function<bool()>& done) {
        // A steady clock, so changes to the system time neither shorten nor lengthen the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Checked before the deadline, so a condition that already holds returns true without
        // running a task.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Handlers arrive as tasks for this thread. Without this call they would stay queued
            // and the condition would never come true.
            EngineThread::runPendingTasks();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    Answer sendAndWait(HttpRequest* made) {
        // Remembers how many answers there were, so an earlier one is not mistaken for this
        // request's.
        const std::size_t before = answers_.size();
        client()->send(made);
        EXPECT_TRUE(until([&] { return answers_.size() > before; }));
        // After a wait that ran out this gives a default Answer with code -1, so the caller's own
        // checks fail instead of reading an empty vector.
        return answers_.size() > before ? answers_.back() : Answer();
    }

    // A new server for each test, so requests() holds only what that test sent.
    LocalHttpServer server_;
    std::vector<Answer> answers_;
};

// A request's parts next to what the server should receive. `body` and `bodySent` are separate
// because a GET is given data that must not go out.
struct MethodCase {
    const char* name;
    HttpRequest::Type type;
    std::string body;
    std::vector<std::string> headers;
    const char* requestLine;
    std::string bodySent;
    std::vector<std::string> linesSent;  // after Host, <port> standing for the server's
};
void PrintTo(const MethodCase& c, std::ostream* os) { *os << c.name; }

// HttpClientTest already derives from GoogleTest's Test class, so the parameter is added through
// WithParamInterface. TestWithParam would bring in a second Test base.
class HttpClientMethods : public HttpClientTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(HttpClientMethods, SendTheirBodyAndOnlyTheRequestsOwnHeaderLines) {
    const MethodCase& c = GetParam();
    const Answer answer = sendAndWait(request(server_.url("/api/x?y=1"), c.type, c.body, c.headers));
    EXPECT_TRUE(answer.succeeded) << answer.error;
    const std::vector<LocalHttpServer::Request> seen = server_.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].requestLine, c.requestLine);
    EXPECT_EQ(seen[0].body, c.bodySent);
    // The port is known only at run time, so the Host line is built here. The whole list is
    // compared, in order, so a header line the client added by itself would fail the test.
    std::vector<std::string> expected = {"Host: 127.0.0.1:" + std::to_string(server_.port())};
    expected.insert(expected.end(), c.linesSent.begin(), c.linesSent.end());
    EXPECT_EQ(seen[0].headers, expected);
}

// Content-Length follows the bytes sent: {"a":1} is 7 bytes long, hence "Content-Length: 7". The
// GET drops its "ignored" data and carries no length, and DELETE has one only when it has a body.
INSTANTIATE_TEST_SUITE_P(
    Methods, HttpClientMethods,
    ::testing::Values(
        MethodCase{"GetWithoutLines", HttpRequest::Type::GET, "ignored", {}, "GET /api/x?y=1 HTTP/1.1", "", {}},
        MethodCase{"PostWithoutLines", HttpRequest::Type::POST, "{\"a\":1}", {}, "POST /api/x?y=1 HTTP/1.1",
                   "{\"a\":1}", {"Content-Length: 7"}},
        MethodCase{"PostWithTwoLinesInTheirOrder",
                   HttpRequest::Type::POST,
                   "{}",
                   {"Authorization: Bearer abc", "Content-Type: application/json; charset=utf-8"},
                   "POST /api/x?y=1 HTTP/1.1",
                   "{}",
                   {"Authorization: Bearer abc", "Content-Type: application/json; charset=utf-8", "Content-Length: 2"}},
        MethodCase{"PutWithALine", HttpRequest::Type::PUT, "v", {"X-One: 1"}, "PUT /api/x?y=1 HTTP/1.1", "v",
                   {"X-One: 1", "Content-Length: 1"}},
        MethodCase{"DeleteWithoutBody", HttpRequest::Type::DELETE, "", {}, "DELETE /api/x?y=1 HTTP/1.1", "", {}},
        MethodCase{"DeleteWithABody", HttpRequest::Type::DELETE, "id", {}, "DELETE /api/x?y=1 HTTP/1.1", "id",
                   {"Content-Length: 2"}},
        MethodCase{"PostOfManyBytes", HttpRequest::Type::POST, std::string(5000, 'z'), {},
                   "POST /api/x?y=1 HTTP/1.1", std::string(5000, 'z'), {"Content-Length: 5000"}}),
    [](const ::testing::TestParamInfo<MethodCase>& info) { return std::string(info.param.name); });

struct ServerAnswerCase {
    const char* name;
    int status;
    const char* body;
    std::vector<std::string> headers;
};
void PrintTo(const ServerAnswerCase& c, std::ostream* os) { *os << c.name; }

class HttpClientAnswers : public HttpClientTest, public ::testing::WithParamInterface<ServerAnswerCase> {};

TEST_P(HttpClientAnswers, ReachTheHandlerOnTheEngineThreadWithStatusAndBody) {
    const ServerAnswerCase& c = GetParam();
    // Set before the request goes out, so the server has the answer ready.
    server_.respond(c.status, c.body, c.headers);
    const Answer answer = sendAndWait(request(server_.url("/"), HttpRequest::Type::POST, "{}"));
    EXPECT_TRUE(answer.onEngineThread);
    // Holds for the 500 and the redirects too: success here means that the exchange was completed,
    // and judging the status is left to the caller.
    EXPECT_TRUE(answer.succeeded) << answer.error;
    EXPECT_EQ(answer.code, c.status);
    EXPECT_EQ(answer.body, c.body);
    EXPECT_EQ(server_.requests().size(), 1u) << "one exchange, redirects not followed";
}

// The two redirect rows expect their own status and body back. The second points to a name under
// .invalid, a domain reserved never to resolve, so following it could not give the expected 301.
INSTANTIATE_TEST_SUITE_P(
    Answers, HttpClientAnswers,
    ::testing::Values(ServerAnswerCase{"Ok", 200, "{\"ok\":true}", {}},
                      ServerAnswerCase{"ServerError", 500, "{\"error\":\"down\"}", {}},
                      ServerAnswerCase{"NoContent", 204, "", {}},
                      ServerAnswerCase{"EmptyOk", 200, "", {}},
                      ServerAnswerCase{"Redirect", 302, "moved", {"Location: /elsewhere"}},
                      ServerAnswerCase{"RedirectOffTheHost", 301, "", {"Location: http://example.invalid/"}}),
    [](const ::testing::TestParamInfo<ServerAnswerCase>& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreFetched) {
    const std::string port = std::to_string(server_.port());
    // The file address is wrapped in std::string because a braced list needs one element type. The
    // other three use the test server's port, so a request that got through would show in the
    // check after the loop.
    for (const std::string& url : {"ftp://127.0.0.1:" + port + "/", std::string("file:///etc/hostname"),
                                   "gopher://127.0.0.1:" + port + "/", "telnet://127.0.0.1:" + port}) {
        const Answer answer = sendAndWait(request(url));
        EXPECT_FALSE(answer.succeeded) << url;
        // A refused address still reaches the handler, with code 0 and an error text; -1 would
        // mean that no answer came at all.
        EXPECT_EQ(answer.code, 0) << url;
        EXPECT_EQ(answer.body, "") << url;
        EXPECT_FALSE(answer.error.empty()) << url;
        EXPECT_TRUE(answer.onEngineThread);
    }
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(HttpClientTest, AClosedPortFailsWithoutAStatus) {
    const Answer answer =
        sendAndWait(request("http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/", HttpRequest::Type::POST, "{}"));
    EXPECT_FALSE(answer.succeeded);
    // 0 and not the default -1, so the handler did run and reported that no status was received.
    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(answer.body, "");
    EXPECT_TRUE(answer.onEngineThread);
}

// A server that closes after 1,000 of 100,000 bytes: the status came, the
// part of the body that arrived is no answer.
TEST_F(HttpClientTest, ABodyCutShortFailsWithoutThePartThatArrived) {
    const std::string body(100000, 'x');
    server_.respond(200, body);
    server_.cutBodyAfter(1000);
    const Answer cut = sendAndWait(request(server_.url("/big")));
    EXPECT_FALSE(cut.succeeded);
    EXPECT_EQ(cut.code, 200);
    EXPECT_TRUE(cut.body.empty()) << cut.body.size() << " bytes";
    EXPECT_FALSE(cut.error.empty());
    EXPECT_TRUE(cut.onEngineThread);

    // Raising the cut to the full length lets the same answer through whole, which ties the
    // failure above to the missing bytes and shows that the client goes on working.
    server_.cutBodyAfter(body.size());
    const Answer whole = sendAndWait(request(server_.url("/big")));
    EXPECT_TRUE(whole.succeeded) << whole.error;
    EXPECT_EQ(whole.body.size(), body.size());
}

TEST_F(HttpClientTest, AServerSlowerThanTheTimeoutEndsTheRequestWithoutAnAnswer) {
    // One second against a server that waits 15, so the client gives up first, well within the 20
    // seconds until() allows.
    client()->setTimeoutForRead(1);
    server_.setDelayMilliseconds(15000);
    server_.respond(200, "too late");
    const Answer answer = sendAndWait(request(server_.url("/slow")));
    EXPECT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.code, 0);
    EXPECT_EQ(answer.body, "");
    EXPECT_NE(answer.error.find("timed out"), std::string::npos) << answer.error;
    // The request did reach the server, so the time ran out while waiting for the answer and not
    // while connecting, and it was not sent again.
    EXPECT_EQ(server_.requests().size(), 1u);
}

TEST_F(HttpClientTest, TimeoutsAreHeldToTheirBounds) {
    // Values are held between 1 and 60 seconds: 0 and -5 become 1, 1000 becomes 60, and those in
    // between stay as they are.
    const struct {
        int asked;
        int kept;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {7, 7}, {60, 60}, {1000, 60}};
    for (const auto& c : cases) {
        client()->setTimeoutForConnect(c.asked);
        client()->setTimeoutForRead(c.asked);
        EXPECT_EQ(client()->getTimeoutForConnect(), c.kept) << c.asked;
        EXPECT_EQ(client()->getTimeoutForRead(), c.kept) << c.asked;
    }
    // No timeout at all is not one of them: a silent server still ends the request.
    client()->setTimeoutForRead(0);
    // The 0 asked for above is kept as 1 second, so the request fails long before this delay is
    // over.
    server_.setDelayMilliseconds(15000);
    EXPECT_FALSE(sendAndWait(request(server_.url("/"))).succeeded);
}

TEST_F(HttpClientTest, RequestsGoOutAndAnswerInTheOrderSent) {
    for (const char* path : {"/1", "/2", "/3"}) {
        HttpRequest* made = request(server_.url(path));
        client()->send(made);
    }
    // Waits for the third answer before reading the server's record, so all three request lines
    // are in it. ASSERT stops the test if they do not come.
    ASSERT_TRUE(until([&] { return answers_.size() == 3; }));
    std::vector<std::string> lines;
    for (const auto& seen : server_.requests()) lines.push_back(seen.requestLine);
    EXPECT_EQ(lines, (std::vector<std::string>{"GET /1 HTTP/1.1", "GET /2 HTTP/1.1", "GET /3 HTTP/1.1"}));
}

TEST_F(HttpClientTest, WithoutAHandlerTheRequestIsStillSentAndThenLetGo) {
    RefPtr<HttpRequest> made(request(server_.url("/quiet"), HttpRequest::Type::POST, "x"));
    // Takes away the handler that request() installed, so no answer can be recorded.
    made->setResponseCallback(nullptr);
    // Drops the release pool's reference, leaving the one in `made`. The count of 2 after sending
    // is then that one plus the client's.
    drain();
    client()->send(made.get());
    EXPECT_EQ(made->getReferenceCount(), 2u) << "the client holds it while it is sent";
    // With no handler to wait for, the reference count falling back to 1 is the sign that the
    // client is done.
    ASSERT_TRUE(until([&] { return made->getReferenceCount() == 1u; }));
    EXPECT_EQ(server_.requests().size(), 1u);
    EXPECT_TRUE(answers_.empty());
}

TEST_F(HttpClientTest, ShutdownStopsTheRequestUnderWayDropsTheOthersAndTheNextSendStartsAgain) {
    server_.setDelayMilliseconds(15000);
    RefPtr<HttpRequest> first(request(server_.url("/1")));
    RefPtr<HttpRequest> second(request(server_.url("/2")));
    // Leaves one reference to each request, so the counts of 1 after the shutdown prove that the
    // client let go of both.
    drain();
    client()->send(first.get());
    client()->send(second.get());
    // Makes sure the first request has reached the server, so the shutdown interrupts an exchange
    // under way. The second has not been sent by then, as the server has seen just one.
    ASSERT_TRUE(until([&] { return server_.requests().size() == 1; }));
    const auto asked = std::chrono::steady_clock::now();
    client()->shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(10))
        << "it did not wait for the server's answer (15 s) or the read timeout (30 s)";
    // Runs whatever was handed to the engine thread before the shutdown. Without this, a handler
    // still waiting there would go unnoticed by the check below.
    EngineThread::runPendingTasks();
    EXPECT_TRUE(answers_.empty()) << "no handler runs for a stopped request";
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 1u);

    // Removes the delay, so the next request can be answered at once. Sending it is enough to
    // start the client again.
    server_.setDelayMilliseconds(0);
    const Answer answer = sendAndWait(request(server_.url("/again")));
    EXPECT_TRUE(answer.succeeded) << answer.error;
}

}  // namespace
