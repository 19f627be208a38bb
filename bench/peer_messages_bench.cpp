// The peer messages and their way between two processes:
//   BM_WriteMessage/<kind>  one record written as its text
//   BM_ReadMessage/<kind>   one text parsed (as a strategy parses what it
//                           receives), its code read and its record read
//   BM_LoopbackRoundTrip    one message from this process to a second one
//                           over the desktop's loopback link and back (the
//                           second echoes it from its link's thread); the
//                           median and the 99th percentile of the round trips
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "json/Json.h"
#include "multiplayer/GameStructUtil.h"
#include "platform/LoopbackPeerLink.h"

namespace {

// A full board: every cell of six rows holds a candy.
MessageGameBegin fullBegin() {
    // strcpy checks no length, so topicCode must have room for 19 bytes: the 18 characters and the
    // terminator.
    MessageGameBegin begin;
    begin.timeout = 90;
    begin.prompt = 12;
    begin.studentGrade = 3;
    begin.resultSubTypeEnum = 1;
    std::strcpy(begin.topicCode, "ADDITION_WITHIN_20");
    for (int a = 0; a < 6; ++a) {
        for (int b = 0; b < 6; ++b) {
            GridCellInfo& cell = begin.grid[a][b];
            // The fifth value is normally the sum of the first two, since (a + 3) + (b + 4) is a +
            // b + 7. With a = 2 and b = 3 the cell starts 5, 7, 2, 3, 12 and ends in false. On the
            // diagonal the fifth value is -8888 and the last is true, while the sum stays in the
            // field before it.
            cell = GridCellInfo{a + 3, b + 4, a, b, a == b ? -8888 : a + b + 7, '+', (a + b) % 7, "ADD_WITHIN_20", 12,
                                12, a + b + 7, a == b};
        }
    }
    return begin;
}

// Pairs a writer with the reader that must accept its text. The reader gets the root of an already
// parsed document and returns whether the record came out of it.
struct Kind {
    const char* name;
    std::function<std::string()> write;
    std::function<bool(const PeerMessageDocument::Node&)> read;
};

// The table is built on the first call, which happens while the benchmarks below are being
// registered, before main. A row's position is its benchmark argument, so a row put in the middle
// renumbers those after it.
const std::vector<Kind>& kinds() {
    // DismissPopup, Active and Refreshing have no record reader here: their check only asks
    // whether the root is an object.
    static const std::vector<Kind> all = {
        {"RandomNumber", [] { return GameStructUtil::toJSON(MessageRandomNumber{0, 4821, 6}); },
         [](const PeerMessageDocument::Node& v) { return GameStructUtil::fromJSONToMessageRandomNumber(v) != nullptr; }},
        {"GameBegin",
         [] {
             // Static, so that filling the 36 cells is paid once and later calls measure only the
             // writing.
             static const MessageGameBegin begin = fullBegin();
             return GameStructUtil::toJSON(begin);
         },
         [](const PeerMessageDocument::Node& v) { return GameStructUtil::fromJSONToMessageGameBegin(v) != nullptr; }},
        {"AfterInitFromData", [] { return GameStructUtil::toJSON(MessageAfterInitFromData()); },
         [](const PeerMessageDocument::Node& v) { return GameStructUtil::fromJSONToMessageAfterInitFromData(v) != nullptr; }},
        {"Move", [] { return GameStructUtil::toJSON(MessageMove{3, 4, 2, false, 1}); },
         [](const PeerMessageDocument::Node& v) { return GameStructUtil::fromJSONToMessageMove(v) != nullptr; }},
        {"ConsumeCandy", [] { return GameStructUtil::toJSON(MessageConsumeCandy{4, 4, 2}); },
         [](const PeerMessageDocument::Node& v) { return GameStructUtil::fromJSONToMessageConsumeCandy(v) != nullptr; }},
        {"DismissPopup", [] { return GameStructUtil::toJSON(MessageDismissPopup()); },
         [](const PeerMessageDocument::Node& v) { return v.isObject(); }},
        {"Active", [] { return GameStructUtil::toJSON(MessageActive()); },
         [](const PeerMessageDocument::Node& v) { return v.isObject(); }},
        {"GameOver", [] { return GameStructUtil::toJSON(MessageGameOver{11, true}); },
         [](const PeerMessageDocument::Node& v) { return GameStructUtil::fromJSONToMessageGameOver(v) != nullptr; }},
        {"CandyCounts", [] { return GameStructUtil::toJSON(MessageCandyCounts{12, 7, 3, 41}); },
         [](const PeerMessageDocument::Node& v) { return GameStructUtil::fromJSONToMessageCandyCounts(v) != nullptr; }},
        {"Refreshing", [] { return GameStructUtil::toJSON(MessageRefreshing()); },
         [](const PeerMessageDocument::Node& v) { return v.isObject(); }},
    };
    return all;
}

void BM_WriteMessage(benchmark::State& state) {
    const Kind& kind = kinds()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(kind.name);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = kind.write();
        bytes = text.size();
        // Keeps the compiler from dropping a text that nothing else uses.
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ReadMessage(benchmark::State& state) {
    const Kind& kind = kinds()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(kind.name);
    // Written before the loop, so only the reading is timed.
    const std::string text = kind.write();
    for (auto _ : state) {
        // A new document for each pass, so the timing includes building and destroying it.
        PeerMessageDocument message;
        int code = 0;
        // The order matters: the root is looked at only after the parse has succeeded, and the
        // record only after its code was read.
        bool read = message.parse(text) && GameStructUtil::readMessageType(message.root(), code) &&
                    kind.read(message.root());
        benchmark::DoNotOptimize(read);
        if (!read) state.SkipWithError("the message did not read");
    }
}

// Gives the benchmark one run per row of the table, with arguments 0 to 9; the label set in the
// run shows which kind it was.
void everyKind(benchmark::internal::Benchmark* b) {
    for (std::size_t i = 0; i < kinds().size(); ++i) b->Arg(static_cast<int>(i));
}

BENCHMARK(BM_WriteMessage)->Apply(everyKind);
BENCHMARK(BM_ReadMessage)->Apply(everyKind);

// Waits for the reply of each message.
class Replies {
public:
    void arrived() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++count_;
        changed_.notify_all();
    }
    // Takes the total number of replies since the start, not a number still to come, so a reply
    // that arrives before the wait begins is not lost. For the third message it waits for 3 and
    // returns at once if count_ is already 3. False means five seconds went by.
    bool waitFor(long count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return count_ >= count; });
    }
    void connected() {
        std::lock_guard<std::mutex> lock(mutex_);
        linked_ = true;
        changed_.notify_all();
    }
    bool waitLinked() {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return linked_; });
    }

private:
    // Guards both count_ and linked_, which the link's callbacks change while the benchmark waits
    // on them.
    std::mutex mutex_;
    std::condition_variable changed_;
    long count_ = 0;
    bool linked_ = false;
};

void BM_LoopbackRoundTrip(benchmark::State& state) {
    // The process id in the name keeps two runs at the same time from meeting at one file.
    const std::string port = (std::filesystem::temp_directory_path() /
                              ("q2-round-trip-" + std::to_string(::getpid())))
                                 .string();
    std::remove(port.c_str());
    LoopbackPeerLink::Config config;
    config.rendezvousFile = port;
    config.searchTimeout = std::chrono::seconds(10);
    // The fork comes before either link exists: it copies only the calling thread, so each process
    // has to start its own link. Both inherit the same rendezvous file and timeout.
    const pid_t echo = ::fork();
    if (echo == 0) {
        // The second process: joins and sends back every message it gets.
        config.role = LoopbackPeerLink::Role::Join;
        LoopbackPeerLink* link = nullptr;
        std::mutex done;
        done.lock();
        LoopbackPeerLink::Events events;
        // Captures the pointer itself by reference, because the link is made from these events and
        // is assigned only afterwards, before start.
        events.received = [&link](const std::string& text) { link->send(text); };
        events.disconnected = [&done] { done.unlock(); };
        events.noPeer = [&done] { done.unlock(); };
        link = new LoopbackPeerLink(config, events);
        link->start();
        done.lock();
        ::_exit(0);
    }
    // Declared before the link, so it is destroyed after it and the callbacks' reference stays
    // good.
    Replies replies;
    config.role = LoopbackPeerLink::Role::Listen;
    LoopbackPeerLink::Events events;
    events.connected = [&replies] { replies.connected(); };
    events.received = [&replies](const std::string&) { replies.arrived(); };
    LoopbackPeerLink link(config, events);
    link.start();
    if (!replies.waitLinked()) {
        state.SkipWithError("the second process did not join");
    } else {
        const std::string text = GameStructUtil::toJSON(MessageCandyCounts{12, 7, 3, 41});
        std::vector<double> micros;
        long sent = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            link.send(text);
            // Only one message is under way at a time, so the newest reply belongs to the message
            // just sent.
            if (!replies.waitFor(++sent)) {
                state.SkipWithError("no reply");
                break;
            }
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        if (!micros.empty()) {
            std::sort(micros.begin(), micros.end());
            // For 5000 sorted samples the median is at index 2500 and the 99th percentile at index
            // 4950.
            state.counters["median_us"] = micros[micros.size() / 2];
            state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
        }
    }
    // Closing comes before the wait: the second process stays until its link reports a disconnect
    // or no peer.
    link.close();
    ::waitpid(echo, nullptr, 0);
}

// Real time, because this thread mostly sleeps until the reply comes, which CPU time would leave
// out.
BENCHMARK(BM_LoopbackRoundTrip)->Iterations(5000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
