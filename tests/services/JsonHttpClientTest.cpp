// The JSON HTTP client against a server of the test on 127.0.0.1: the
// header lines with and without the extra header, the body sent, what the
// callback gets for each kind of answer (on the engine thread), the refused
// header, what is logged; and the log's time stamp.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/FoundationTestFixture.h"
#include "engine/EngineThread.h"
#include "engine/EpochClock.h"
#include "engine/HttpClient.h"
#include "services/TessavonHttpClient.h"
#include "support/LocalHttpServer.h"

namespace {

struct Delivered {
    std::string body;
    bool onEngineThread = false;
};

class JsonHttpClient : public FoundationTest {
protected:
    void TearDown() override {
        HttpClient::getInstance()->shutdown();
        HttpClient::getInstance()->setTimeoutForRead(30);
        EngineThread::discardPendingTasks();
        EpochClock::setSource(nullptr);
        FoundationTest::TearDown();
    }
    TessavonHttpClient::Callback recorder() {
        return [this](const std::string& body) { delivered_.push_back({body, EngineThread::isCurrent()}); };
    }
    static bool until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            EngineThread::runPendingTasks();
            ReleasePool::current().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Sends and waits for the callback.
    Delivered post(const std::string& url, const std::string& extraHeader = "", const std::string& body = "{}") {
        const std::size_t before = delivered_.size();
        TessavonHttpClient::defaultClient()->sendRequest(url, body, HttpRequest::Type::POST, extraHeader, recorder());
        EXPECT_TRUE(until([&] { return delivered_.size() > before; }));
        return delivered_.size() > before ? delivered_.back() : Delivered{"<nothing>", false};
    }
    static int loggedLinesWith(const std::string& part) {
        int count = 0;
        for (const std::string& line : DesktopJavaSide::instance().loggedLines()) count += line.find(part) != std::string::npos;
        return count;
    }

    LocalHttpServer server_;
    std::vector<Delivered> delivered_;
};

struct HeaderCase {
    const char* name;
    const char* extraHeader;
    std::vector<std::string> lines;  // after Host
};
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class JsonHttpClientHeaders : public JsonHttpClient, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(JsonHttpClientHeaders, AreTheExtraLineThenTheJsonTypeOrNoneOfTheirOwn) {
    const std::string body = "{\"name\":\"Zo\xc3\xab\",\"n\":[1,2]}";
    post(server_.url("/v1/report"), GetParam().extraHeader, body);
    const auto seen = server_.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].requestLine, "POST /v1/report HTTP/1.1");
    EXPECT_EQ(seen[0].body, body) << "the bytes unchanged";
    std::vector<std::string> expected = {"Host: 127.0.0.1:" + std::to_string(server_.port())};
    expected.insert(expected.end(), GetParam().lines.begin(), GetParam().lines.end());
    expected.push_back("Content-Length: " + std::to_string(body.size()));
    EXPECT_EQ(seen[0].headers, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, JsonHttpClientHeaders,
    ::testing::Values(HeaderCase{"WithoutAnExtraHeader", "", {}},
                      HeaderCase{"WithAnAuthorizationLine",
                                 "Authorization: Basic dXNlcjpwYXNz",
                                 {"Authorization: Basic dXNlcjpwYXNz", "Content-Type: application/json; charset=utf-8"}},
                      HeaderCase{"WithItsOwnContentType",
                                 "Content-Type: text/plain",
                                 {"Content-Type: text/plain", "Content-Type: application/json; charset=utf-8"}}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    int status;  // 0: nobody listens
    const char* body;
    int delayMilliseconds;
    const char* delivered;
    const char* logged;  // a part of the one log line, or "" for none
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class JsonHttpClientAnswers : public JsonHttpClient, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(JsonHttpClientAnswers, GiveTheCallbackTheBodyOnTheEngineThread) {
    const AnswerCase& c = GetParam();
    HttpClient::getInstance()->setTimeoutForRead(1);
    server_.respond(c.status, c.body);
    server_.setDelayMilliseconds(c.delayMilliseconds);
    const std::string url = c.status == 0 ? "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/v1"
                                          : server_.url("/v1?token=secret");
    const Delivered got = post(url);
    EXPECT_EQ(got.body, c.delivered);
    EXPECT_TRUE(got.onEngineThread);
    const std::string line = "The request to http://127.0.0.1:";
    EXPECT_EQ(loggedLinesWith(line), c.logged[0] ? 1 : 0);
    if (c.logged[0]) {
        EXPECT_EQ(loggedLinesWith(c.logged), 1);
    }
    EXPECT_EQ(loggedLinesWith("secret"), 0) << "no query in a log line";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, JsonHttpClientAnswers,
    ::testing::Values(AnswerCase{"Ok", 200, "{\"id\":7}", 0, "{\"id\":7}", ""},
                      AnswerCase{"Created", 201, "{}", 0, "{}", ""},
                      AnswerCase{"OkWithoutBody", 200, "", 0, "", ""},
                      AnswerCase{"ServerErrorWithItsBody", 500, "{\"error\":\"down\"}", 0, "{\"error\":\"down\"}",
                                 "/v1 answered status 500"},
                      AnswerCase{"NotFoundWithoutBody", 404, "", 0, "", "/v1 answered status 404"},
                      AnswerCase{"Redirect", 302, "see there", 0, "see there", "/v1 answered status 302"},
                      AnswerCase{"ClosedPort", 0, "", 0, "", "/v1 failed: "},
                      AnswerCase{"SlowerThanTheTimeout", 200, "late", 15000, "", "/v1 failed: "}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(JsonHttpClient, WithoutACallbackTheRequestIsSentAndItsAnswerNotRead) {
    server_.respond(500, "unread");
    TessavonHttpClient::defaultClient()->sendRequest(server_.url("/fire"), "{\"a\":1}", HttpRequest::Type::PUT,
                                                     "X-Key: k", nullptr);
    ASSERT_TRUE(until([&] { return server_.requests().size() == 1; }));
    // The same client's next request comes back after this one's answer.
    EXPECT_EQ(post(server_.url("/next")).body, "unread");
    EXPECT_EQ(server_.requests()[0].requestLine, "PUT /fire HTTP/1.1");
    EXPECT_EQ(loggedLinesWith("/fire"), 0);
}

TEST_F(JsonHttpClient, AnExtraHeaderWithALineBreakIsRefusedAndNothingIsSent) {
    for (const char* header : {"Authorization: x\r\nX-Injected: y", "Authorization: x\nX-Injected: y",
                               "Authorization: x\r", "\n"}) {
        DesktopJavaSide::instance().clearLoggedLines();
        const std::size_t before = delivered_.size();
        TessavonHttpClient::defaultClient()->sendRequest(server_.url("/v1?token=secret"), "{}", HttpRequest::Type::POST,
                                                         header, recorder());
        EXPECT_EQ(delivered_.size(), before) << "the callback comes later, never inside the call";
        ASSERT_TRUE(until([&] { return delivered_.size() > before; }));
        EXPECT_EQ(delivered_.back().body, "");
        EXPECT_TRUE(delivered_.back().onEngineThread);
        EXPECT_EQ(loggedLinesWith("is not sent: its extra header holds a line break"), 1);
        EXPECT_EQ(loggedLinesWith("Injected"), 0);
        EXPECT_EQ(loggedLinesWith("secret"), 0);
    }
    // Nothing reached the server: a later request is the first it sees.
    post(server_.url("/after"));
    ASSERT_EQ(server_.requests().size(), 1u);
    EXPECT_EQ(server_.requests()[0].requestLine, "POST /after HTTP/1.1");
}

// A server that closes after 1,000 of 100,000 bytes: what arrived is no
// answer.
TEST_F(JsonHttpClient, ABodyCutShortGivesTheEmptyTextAndIsLoggedAsAFailure) {
    server_.respond(200, std::string(100000, 'x'));
    server_.cutBodyAfter(1000);
    const Delivered got = post(server_.url("/v1?token=secret"));
    EXPECT_TRUE(got.body.empty()) << got.body.size() << " bytes";
    EXPECT_TRUE(got.onEngineThread);
    EXPECT_EQ(loggedLinesWith("/v1 failed: "), 1);
    EXPECT_EQ(loggedLinesWith("secret"), 0);
}

TEST_F(JsonHttpClient, AFailedRequestsLogLineShowsNeitherTheUserNorThePassword) {
    const std::string port = std::to_string(LocalHttpServer::closedPort());
    for (const char* password : {"se?cret", "se#cret", "s?e#cret"}) {
        SCOPED_TRACE(password);
        DesktopJavaSide::instance().clearLoggedLines();
        EXPECT_EQ(post("http://kidname:" + std::string(password) + "@127.0.0.1:" + port + "/v1").body, "");
        EXPECT_EQ(loggedLinesWith("The request to http://127.0.0.1:" + port + "/v1 failed: "), 1);
        EXPECT_EQ(loggedLinesWith("kidname"), 0);
        EXPECT_EQ(loggedLinesWith("cret"), 0);
        EXPECT_EQ(loggedLinesWith("se?"), 0);
        EXPECT_EQ(loggedLinesWith("se#"), 0);
    }
}

TEST_F(JsonHttpClient, TheResponseStringIsEmptyWithoutAResponse) {
    EXPECT_EQ(TessavonHttpClient::getResponseString(nullptr), "");
    EXPECT_EQ(TessavonHttpClient::defaultClient(), TessavonHttpClient::defaultClient());
}

TEST(JsonHttpClientLogAddress, LeavesOutTheUserThePasswordTheQueryAndTheFragment) {
    const struct {
        const char* url;
        const char* shown;
    } cases[] = {{"https://api.example.com/v1/x", "https://api.example.com/v1/x"},
                 {"https://api.example.com/v1/x?key=secret&b=2", "https://api.example.com/v1/x"},
                 {"https://user:pw@api.example.com:8443/v1#part", "https://api.example.com:8443/v1"},
                 {"http://user@host", "http://host"},
                 {"http://host/a@b", "http://host/a@b"},
                 {"host:80/x?y", "host:80/x"},
                 // A password holding the marks that start a query or a fragment.
                 {"https://kid:pa?ss@api.example.com/v1?key=secret", "https://api.example.com/v1"},
                 {"https://kid:pa#ss@api.example.com:8443/v1", "https://api.example.com:8443/v1"},
                 {"http://kid:p?a#ss@host", "http://host"},
                 {"http://kid:p?ss@host/a@b?c@d", "http://host/a@b"}};
    for (const auto& c : cases) EXPECT_EQ(TessavonHttpClient::addressForLog(c.url), c.shown) << c.url;
}

// The epoch seconds of a local date and time.
double localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return static_cast<double>(std::mktime(&local));
}

TEST(JsonHttpClientLogTimestamp, IsTheLocalDateAndTimeOnTheTwelveHourClock) {
    const struct {
        double at;
        const char* text;
        const char* wrapped;
    } cases[] = {{localTime(2021, 2, 3, 14, 5, 9), "abc", "03-02-2021 02:05:09:  abc"},
                 {localTime(2021, 2, 3, 0, 30, 0), "", "03-02-2021 12:30:00:  "},
                 {localTime(1999, 12, 31, 12, 0, 59), "noon", "31-12-1999 12:00:59:  noon"},
                 {localTime(2030, 7, 9, 9, 1, 2), "a:  b", "09-07-2030 09:01:02:  a:  b"}};
    for (const auto& c : cases) {
        const double at = c.at;
        EpochClock::setSource([at] { return at; });
        EXPECT_EQ(TessavonLogger::wrap_timestamp(c.text), c.wrapped);
    }
    EpochClock::setSource(nullptr);
}

}  // namespace
