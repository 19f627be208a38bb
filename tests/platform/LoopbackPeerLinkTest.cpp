// The desktop's link between two processes: finding the other end through
// the rendezvous file, one message per frame whole and in order, and how it
// ends: the peer's close, a broken or oversized frame, silence, no peer.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/LoopbackPeerLink.h"

namespace {

using namespace std::chrono_literals;

// What one end reported, from its own thread.
class Reports {
public:
    // Each callback captures this object, so a Reports must outlive the link that holds its
    // events. The tests declare Reports before the link, and locals are destroyed in reverse
    // order, so the link goes first.
    LoopbackPeerLink::Events events() {
        LoopbackPeerLink::Events e;
        e.connected = [this] { note("connected"); };
        e.noPeer = [this] { note("noPeer"); };
        e.disconnected = [this] { note("disconnected"); };
        // Messages go to their own list instead of through note(), so events_seen() can be
        // compared with an exact list such as {"connected"} whatever was received.
        e.received = [this](const std::string& text) {
            std::lock_guard<std::mutex> lock(mutex_);
            received_.push_back(text);
            changed_.notify_all();
        };
        return e;
    }
    // Waits (at most the limit) until the event was reported.
    bool waitFor(const std::string& event, std::chrono::milliseconds limit = 5000ms) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate is checked before the first wait, so an event reported earlier still
        // counts. It runs with mutex_ held, which is why count() takes no lock: locking this mutex
        // twice in one thread would deadlock.
        return changed_.wait_for(lock, limit, [&] { return count(event) > 0; });
    }
    // True once at least n messages have come in, false when the limit passes first. More than n
    // also passes, so callers compare received() afterwards.
    bool waitForMessages(std::size_t n, std::chrono::milliseconds limit = 5000ms) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return received_.size() >= n; });
    }
    // Returns a copy made under the lock, since the link's thread may still be adding to the list
    // while the test reads it.
    std::vector<std::string> events_seen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }
    std::vector<std::string> received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    void note(const char* event) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(event);
        changed_.notify_all();
    }
    // The caller must hold mutex_, as the predicate in waitFor() does.
    int count(const std::string& event) const {
        int n = 0;
        for (const std::string& seen : events_) n += seen == event ? 1 : 0;
        return n;
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
    std::vector<std::string> received_;
};

class LoopbackLink : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep runs in parallel from sharing a rendezvous file,
        // which would let the wrong ends meet.
        folder_ = std::filesystem::temp_directory_path() /
                  ("q2-link-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        // The name of a parameterised test holds a slash, as in
        // "IsReportedGoneWithoutAMessage/SilentInsideAFrame", so the folder can be two levels deep
        // and the parent must be made too.
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Both roles get the same rendezvous path, which is all they share. The frame limit is
    // 1,048,576 bytes, well above the 100,000-byte message sent below; tests of limits and
    // timeouts lower the values they need.
    LoopbackPeerLink::Config config(LoopbackPeerLink::Role role, std::chrono::milliseconds search = 5000ms) const {
        LoopbackPeerLink::Config c;
        c.role = role;
        c.rendezvousFile = (folder_ / "port").string();
        c.searchTimeout = search;
        c.sendTimeout = 1000ms;
        c.idleTimeout = 5000ms;
        c.maxFrameBytes = 1u << 20;
        return c;
    }

    // A raw socket connected to a listening end, standing for a peer that
    // does not follow the framing.
    int rawPeer() const {
        int port = 0;
        // Polls for about two seconds (200 tries, 10 ms apart), because the listener writes the
        // file from its own start. A missing file or one without a number leaves port at 0 and is
        // tried again.
        for (int i = 0; i < 200 && port == 0; ++i) {
            std::ifstream in(folder_ / "port");
            if (!(in >> port)) port = 0;
            if (port == 0) std::this_thread::sleep_for(10ms);
        }
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        // EXPECT, not ASSERT: a fatal assertion returns without a value, so it cannot stand in a
        // function that returns the descriptor. The caller owns that descriptor and closes it.
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return fd;
    }

    std::filesystem::path folder_;
};

TEST_F(LoopbackLink, TwoEndsFindEachOtherAndEachSendArrivesWholeAndInOrder) {
    Reports listening;
    Reports joining;
    LoopbackPeerLink listener(config(LoopbackPeerLink::Role::Listen), listening.events());
    LoopbackPeerLink joiner(config(LoopbackPeerLink::Role::Join), joining.events());
    // The joiner is started first on purpose, so that it has to wait for a file that does not
    // exist yet.
    ASSERT_TRUE(joiner.start());
    std::this_thread::sleep_for(100ms);  // the joiner waits for the file
    ASSERT_TRUE(listener.start());
    EXPECT_FALSE(listener.start()) << "started once";
    ASSERT_TRUE(listening.waitFor("connected"));
    ASSERT_TRUE(joining.waitFor("connected"));
    EXPECT_GT(listener.listeningPort(), 0);
    // The cases that framing can get wrong: an empty message, one too large to count on a single
    // read, and one with a zero byte inside. That one needs its length of 10 (3 + 1 + 6), or the
    // string would end after "nul".
    const std::vector<std::string> messages = {"", R"({"messageType":5})", std::string(100000, 'x'),
                                               std::string("nul\0inside", 10), "last"};
    for (const std::string& text : messages) EXPECT_TRUE(joiner.send(text));
    // Delivery happens on the listener's side after send() has returned, so the comparison has to
    // wait for the full count.
    ASSERT_TRUE(listening.waitForMessages(messages.size()));
    EXPECT_EQ(listening.received(), messages);
    EXPECT_TRUE(listener.send("back"));
    ASSERT_TRUE(joining.waitForMessages(1));
    EXPECT_EQ(joining.received(), std::vector<std::string>{"back"});
    EXPECT_FALSE(std::filesystem::exists(folder_ / "port")) << "the port is taken away once joined";
}

TEST_F(LoopbackLink, TheOtherEndHearsAClosedEndGoButTheClosingEndHearsNothing) {
    Reports listening;
    Reports joining;
    // Held by pointer so that the test can destroy the listener before it looks at what was
    // reported.
    auto listener = std::make_unique<LoopbackPeerLink>(config(LoopbackPeerLink::Role::Listen), listening.events());
    LoopbackPeerLink joiner(config(LoopbackPeerLink::Role::Join), joining.events());
    listener->start();
    joiner.start();
    ASSERT_TRUE(joining.waitFor("connected"));
    // Both ends must be connected before the close; otherwise the listener's list could lack the
    // "connected" expected at the end.
    ASSERT_TRUE(listening.waitFor("connected"));
    listener->close();
    ASSERT_TRUE(joining.waitFor("disconnected"));
    EXPECT_FALSE(joiner.send("anyone?"));
    EXPECT_FALSE(joiner.isLinked());
    listener.reset();
    // Read after the listener is destroyed, so a "disconnected" reported by either close() or the
    // destructor would show up here.
    EXPECT_EQ(listening.events_seen(), std::vector<std::string>{"connected"});
}

struct SearchCase {
    const char* name;
    LoopbackPeerLink::Role role;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class LoopbackSearch : public LoopbackLink, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(LoopbackSearch, WithoutAPeerEndsAfterItsTimeAndNotBefore) {
    Reports reports;
    LoopbackPeerLink link(config(GetParam().role, 300ms), reports.events());
    // Taken before start(), so the measured time covers the whole search. It must be at least 300
    // ms, and the wait below caps it at 3000 ms.
    const auto started = std::chrono::steady_clock::now();
    link.start();
    ASSERT_TRUE(reports.waitFor("noPeer", 3000ms));
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
    EXPECT_EQ(reports.events_seen(), std::vector<std::string>{"noPeer"});
    EXPECT_FALSE(link.send("x"));
    // Holds for both roles: a listener that gave up leaves no port behind for a later joiner to
    // try.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "port"));
}

INSTANTIATE_TEST_SUITE_P(Table, LoopbackSearch,
                         ::testing::Values(SearchCase{"Listening", LoopbackPeerLink::Role::Listen},
                                           SearchCase{"Joining", LoopbackPeerLink::Role::Join}),
                         [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST_F(LoopbackLink, AJoinerKeepsTryingPastAPortThatNobodyListensOnAnyMore) {
    // A port left by an end that went: taken and let go at once.
    const int stale = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the zeroed address is 0, so the system picks a free one, and getsockname then
    // tells which. The socket never listens, so a connection to that port is refused.
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::getsockname(stale, reinterpret_cast<sockaddr*>(&address), &length);
    std::ofstream(folder_ / "port") << ntohs(address.sin_port) << "\n";
    ::close(stale);
    Reports joining;
    Reports listening;
    LoopbackPeerLink joiner(config(LoopbackPeerLink::Role::Join), joining.events());
    joiner.start();
    // Gives the joiner time to read the stale port and fail on it before a real listener exists.
    // To connect after that, it has to go back to the file.
    std::this_thread::sleep_for(200ms);
    LoopbackPeerLink listener(config(LoopbackPeerLink::Role::Listen), listening.events());
    listener.start();
    EXPECT_TRUE(joining.waitFor("connected"));
    EXPECT_TRUE(listening.waitFor("connected"));
}

// A peer that breaks the framing or falls silent is gone.
struct BrokenPeerCase {
    const char* name;
    // A std::string with a length of its own, so that the bytes may include zeros.
    std::string bytes;  // sent by the raw peer, which then stays
};

void PrintTo(const BrokenPeerCase& c, std::ostream* os) { *os << c.name; }

class LoopbackBrokenPeer : public LoopbackLink, public ::testing::WithParamInterface<BrokenPeerCase> {};

TEST_P(LoopbackBrokenPeer, IsReportedGoneWithoutAMessage) {
    Reports listening;
    LoopbackPeerLink::Config c = config(LoopbackPeerLink::Role::Listen);
    // Short enough for silence to be noticed well inside the 3000 ms wait below. The limit of 1000
    // makes the 1001-byte frame too long by exactly one byte.
    c.idleTimeout = 400ms;
    c.maxFrameBytes = 1000;
    LoopbackPeerLink listener(c, listening.events());
    listener.start();
    const int peer = rawPeer();
    ASSERT_TRUE(listening.waitFor("connected"));
    const std::string& bytes = GetParam().bytes;
    // Holds for the empty case too: sending no bytes returns 0.
    ASSERT_EQ(::send(peer, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    // The raw peer is still open here, so the report comes from the listener's own judgement and
    // not from the peer closing.
    EXPECT_TRUE(listening.waitFor("disconnected", 3000ms));
    EXPECT_TRUE(listening.received().empty());
    ::close(peer);
}

// In "SilentInsideAFrame" the header promises 10 bytes and 3 follow, so the listener waits for 7
// that never come. The two zero bytes need their explicit length, or the string would be empty and
// repeat the last case.
INSTANTIATE_TEST_SUITE_P(
    Table, LoopbackBrokenPeer,
    ::testing::Values(BrokenPeerCase{"FrameOverTheLimit", LoopbackPeerLink::frameHeader(1001) + std::string(1001, 'a')},
                      BrokenPeerCase{"SilentAfterHalfAHeader", std::string("\0\0", 2)},
                      BrokenPeerCase{"SilentInsideAFrame", LoopbackPeerLink::frameHeader(10) + "abc"},
                      BrokenPeerCase{"SilentFromTheStart", ""}),
    [](const ::testing::TestParamInfo<BrokenPeerCase>& info) { return std::string(info.param.name); });

// The limit is inclusive: 1000 bytes pass, while 1001 are refused, both on receipt (the test
// above) and in send().
TEST_F(LoopbackLink, AFrameAtTheLimitStillArrives) {
    Reports listening;
    LoopbackPeerLink::Config c = config(LoopbackPeerLink::Role::Listen);
    c.maxFrameBytes = 1000;
    LoopbackPeerLink listener(c, listening.events());
    listener.start();
    const int peer = rawPeer();
    ASSERT_TRUE(listening.waitFor("connected"));
    const std::string frame = LoopbackPeerLink::frameHeader(1000) + std::string(1000, 'b');
    ASSERT_EQ(::send(peer, frame.data(), frame.size(), 0), static_cast<ssize_t>(frame.size()));
    ASSERT_TRUE(listening.waitForMessages(1));
    EXPECT_EQ(listening.received()[0].size(), 1000u);
    EXPECT_FALSE(listener.send(std::string(1001, 'c'))) << "nor is a longer one sent";
    ::close(peer);
    EXPECT_TRUE(listening.waitFor("disconnected"));
}

}  // namespace
