// Two-player play on the desktop host: two hosts, each with its own data
// folder and seed, play a scripted match of two nearby devices over the
// loopback stand-in; both eating on several seeds, their results, counts and
// refills; one host killed mid-match; a split screen between two learners;
// the options that start them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <vector>
#include <string>

#include "HostProcess.h"
#include "HostRun.h"
#include "desktop/DesktopHost.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"

namespace fs = std::filesystem;

namespace {

using HostRun::occurrences;

// 90 s of match at 8 times real time, with the handshake, the result and the write.
constexpr int kMatchFrames = 7400;
// The same at 10 times real time (see kEatingPace) with room for four refills, each of which
// stops the clock for about 8 s.
constexpr int kEatingMatchFrames = 9000;
// A refilled board plays again (or shows its result) this soon: the ended
// game's 2 s, the refill's 2 s, the handshake and the 3 s before play.
constexpr long kRefillAnsweredFrames = 15 * 60;

// The eating matches' pace: under the sanitizers a host's frame takes about
// ten times as long, and a host that falls behind its pace on a loaded
// machine sees its peer's messages late in its own frames, which the
// refills' and resends' bounds would count as the match's own lag.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kEatingPace = "3";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr const char* kEatingPace = "3";
#else
constexpr const char* kEatingPace = "10";
#endif
#else
constexpr const char* kEatingPace = "10";
#endif

class HostTwoPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        // A case of a table is named "test/case": one folder all the same.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        root_ = fs::temp_directory_path() / ("q2-host-two-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Every cell of a phone board in turn, a touch a second, until the end;
    // with `rightHalf` the right half's cells too.
    std::string script(int lastFrame, bool rightHalf = false) const {
        const fs::path path = root_ / (rightHalf ? "split.txt" : "cells.txt");
        std::ofstream out(path);
        int frame = 100;
        for (int i = 0; frame < lastFrame; ++i, frame += 60) {
            out << frame << " cell " << i % 6 << " " << i / 6 % 4 << "\n";
            if (rightHalf && frame + 30 < lastFrame) out << frame + 30 << " cell-right " << 5 - i % 6 << " " << 3 - i / 6 % 4 << "\n";
        }
        return path.string();
    }
    std::vector<std::string> nearbyHost(const char* data, const char* seed, const char* role) const {
        return {"--data",   (root_ / data).string(), "--seed", seed, role, (root_ / "port").string(), "--pace", "8",
                "--frames", std::to_string(kMatchFrames), "--script", script(kMatchFrames)};
    }
    int queryInt(const char* data, const std::string& sql) const {
        return SqlDatabase::open((root_ / data / "tessavon-db.sqlite").string()).prepare(sql).readInt().value_or(-1);
    }
    std::string queryText(const char* data, const std::string& sql) const {
        return SqlDatabase::open((root_ / data / "tessavon-db.sqlite").string()).prepare(sql).readText().value_or("");
    }
    // The candies of the last "result shown" line: (ours, theirs).
    static std::pair<int, int> resultCandies(const std::string& output, const std::string& prefix = "") {
        std::regex line("frame [0-9]+: " + prefix + "result shown: candies ([0-9]+) to ([0-9]+)");
        std::pair<int, int> found(-1, -1);
        for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
            found = {std::stoi((*it)[1]), std::stoi((*it)[2])};
        }
        return found;
    }
    // What the data folder's database holds of the play of its learner.
    void expectEndedPlaysAndAnswers(const char* data, const std::string& output, const std::string& prefix = "",
                                    int learner = 1) {
        SCOPED_TRACE(data);
        const std::string of = " where studentId = " + std::to_string(learner);
        const std::regex endLine("frame [0-9]+: " + prefix + "game over, reason");
        const int gamesEnded = static_cast<int>(
            std::distance(std::sregex_iterator(output.begin(), output.end(), endLine), std::sregex_iterator()));
        const std::regex answerLine("frame [0-9]+: " + prefix + "answer \"");
        const int answers = static_cast<int>(
            std::distance(std::sregex_iterator(output.begin(), output.end(), answerLine), std::sregex_iterator()));
        EXPECT_GE(gamesEnded, 1);
        EXPECT_EQ(queryInt(data, "select count(*) from GamePlays" + of + " and status = 'PLAY_ENDED'"), gamesEnded);
        EXPECT_EQ(queryInt(data, "select count(*) from GameLogs join GamePlaySkills on GameLogs.gamePlaySkillId = GamePlaySkills.entityId join GamePlays on GamePlaySkills.gamePlayId = GamePlays.entityId" +
                                     of),
                  answers);
    }

    fs::path root_;
};

TEST_F(HostTwoPlayer, TwoHostsPlayAScriptedTwoDeviceMatchToItsResult) {
    HostProcess listening(nearbyHost("a", "1", "--nearby-listen"), (root_ / "a.out").string());
    HostProcess joining(nearbyHost("b", "2", "--nearby-join"), (root_ / "b.out").string());
    const int listenExit = listening.wait(180.0);
    const int joinExit = joining.wait(180.0);
    const std::string a = listening.output();
    const std::string b = joining.output();
    ASSERT_EQ(listenExit, 0) << a;
    ASSERT_EQ(joinExit, 0) << b;
    EXPECT_NE(a.find("[P2PWrapper] listening on port"), std::string::npos) << a;
    EXPECT_NE(b.find("[P2PWrapper] joined the peer on port"), std::string::npos) << b;
    // One player 1, one player 2, on one board size.
    EXPECT_EQ(occurrences(a + b, "match begun: player 1, 4 rows"), 1) << a << b;
    EXPECT_EQ(occurrences(a + b, "match begun: player 2, 4 rows"), 1) << a << b;
    EXPECT_EQ(occurrences(a, ": play started"), 1) << a;
    EXPECT_EQ(occurrences(b, ": play started"), 1);
    // Each shows its result; they agree on who ate how many.
    const std::pair<int, int> seenByA = resultCandies(a);
    const std::pair<int, int> seenByB = resultCandies(b);
    ASSERT_GE(seenByA.first, 0) << a;
    ASSERT_GE(seenByB.first, 0) << b;
    EXPECT_EQ(seenByA.first, seenByB.second);
    EXPECT_EQ(seenByA.second, seenByB.first);
    EXPECT_GT(seenByA.first + seenByA.second, 0) << "the scripts ate candies";
    expectEndedPlaysAndAnswers("a", a);
    expectEndedPlaysAndAnswers("b", b);
    EXPECT_EQ(queryText("a", "select login from Students where entityId = 1"), "desktop-learner");
}

// What one host printed of a match, board by board (a refill begins the next).
struct PlayedBoard {
    int correct = 0;
    int resends = 0;  // "Refreshing candy score" from its begin to the next board's
};
struct PlayedMatch {
    std::vector<PlayedBoard> boards;
    int correct = 0;
    std::pair<int, int> result{-1, -1};
    int refreshes = 0;
    // Frames from each refresh of this board ("Sending Refreshing message")
    // to the next board's play or, when the peer ended instead, the result.
    std::vector<long> refreshWaits;
};

PlayedMatch readMatch(const std::string& output) {
    static const std::regex frameLine("frame ([0-9]+): ");
    static const std::regex resultLine("result shown: candies ([0-9]+) to ([0-9]+)");
    PlayedMatch match;
    long frame = 0;
    long refreshedAt = -1;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::smatch found;
        if (std::regex_search(line, found, frameLine)) frame = std::stol(found[1]);
        if (line.find(": match begun: ") != std::string::npos) match.boards.emplace_back();
        if (match.boards.empty()) continue;
        PlayedBoard& board = match.boards.back();
        const bool answered = line.find(": play started") != std::string::npos ||
                              line.find(": result shown: ") != std::string::npos;
        if (answered && refreshedAt >= 0) {
            match.refreshWaits.push_back(frame - refreshedAt);
            refreshedAt = -1;
        }
        if (line.find(": answer \"") != std::string::npos && line.find(" correct;") != std::string::npos) {
            ++board.correct;
            ++match.correct;
        }
        if (line.find("Refreshing candy score") != std::string::npos) ++board.resends;
        if (line.find("Sending Refreshing message!!!!!") != std::string::npos) {
            ++match.refreshes;
            refreshedAt = frame;
        }
        if (std::regex_search(line, found, resultLine)) match.result = {std::stoi(found[1]), std::stoi(found[2])};
    }
    if (refreshedAt >= 0) match.refreshWaits.push_back(-1);  // never answered
    return match;
}

// One line of what a host printed, for a failure's trace.
std::string describe(const PlayedMatch& match) {
    std::ostringstream line;
    line << "result " << match.result.first << " to " << match.result.second << ", " << match.correct
         << " correct answers; refill waits (frames):";
    for (long wait : match.refreshWaits) line << " " << wait;
    line << "; resends / correct answers by board:";
    for (const PlayedBoard& board : match.boards) line << " " << board.resends << "/" << board.correct;
    return line.str();
}

// Two hosts that both eat, each by its own script of touches.
struct EatingCase {
    const char* name;
    const char* seeds[2];
    bool backwards[2];  // the cells from the bottom-right corner
    int touchEvery[2];  // frames
    const char* device[2];
};

void PrintTo(const EatingCase& c, std::ostream* os) { *os << c.name; }

class HostTwoPlayerEating : public HostTwoPlayer, public ::testing::WithParamInterface<EatingCase> {
protected:
    // Every cell of a phone board in turn, one touch each `every` frames.
    std::string eatingScript(const char* data, bool backwards, int every) const {
        const fs::path path = root_ / (std::string(data) + "-cells.txt");
        std::ofstream out(path);
        for (int i = 0, frame = 100; frame < kEatingMatchFrames; ++i, frame += every) {
            const int column = i % 6;
            const int row = i / 6 % 4;
            out << frame << " cell " << (backwards ? 5 - column : column) << " " << (backwards ? 3 - row : row) << "\n";
        }
        return path.string();
    }
};

// What each host shows counts what its learner ate, the two results mirror
// each other, the counts settle, and a refilled board waits only for its
// peer's refill.
TEST_P(HostTwoPlayerEating, ResultsCountWhatWasEatenMirrorEachOtherAndRefillsAreAnswered) {
    const EatingCase& c = GetParam();
    const char* data[2] = {"a", "b"};
    const char* role[2] = {"--nearby-listen", "--nearby-join"};
    std::unique_ptr<HostProcess> hosts[2];
    for (int i = 0; i < 2; ++i) {
        std::vector<std::string> arguments = {"--data",   (root_ / data[i]).string(), "--seed", c.seeds[i], role[i],
                                              (root_ / "port").string(), "--pace", kEatingPace, "--frames",
                                              std::to_string(kEatingMatchFrames), "--device", c.device[i], "--script",
                                              eatingScript(data[i], c.backwards[i], c.touchEvery[i])};
        hosts[i] = std::make_unique<HostProcess>(arguments, (root_ / (std::string(data[i]) + ".out")).string());
    }
    std::string outputs[2];
    PlayedMatch matches[2];
    for (int i = 0; i < 2; ++i) {
        const int exitCode = hosts[i]->wait(180.0);
        outputs[i] = hosts[i]->output();
        ASSERT_EQ(exitCode, 0) << outputs[i];
        matches[i] = readMatch(outputs[i]);
    }
    EXPECT_GE(matches[0].refreshes + matches[1].refreshes, 1) << "the boards were refilled";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(std::string(data[i]) + ": " + describe(matches[i]));
        const PlayedMatch& match = matches[i];
        ASSERT_GE(match.result.first, 0) << outputs[i];
        EXPECT_EQ(match.result.first, match.correct) << "the result counts the correct answers printed";
        EXPECT_EQ(match.result.second, matches[1 - i].correct) << "and the peer's";
        for (std::size_t b = 0; b < match.boards.size(); ++b) {
            // A resend answers a count sent before one of our meals reached the peer.
            EXPECT_LE(match.boards[b].resends, match.boards[b].correct + 3) << "board " << b;
        }
        for (long wait : match.refreshWaits) {
            EXPECT_GE(wait, 0) << "a refill is answered";
            EXPECT_LE(wait, kRefillAnsweredFrames) << "within a few seconds";
        }
        expectEndedPlaysAndAnswers(data[i], outputs[i]);
    }
    EXPECT_EQ(matches[0].result, std::make_pair(matches[1].result.second, matches[1].result.first));
}

// Each case its own test, so that ctest runs them side by side; under the
// sanitizers, where the hosts run about ten times slower, the first only.
std::vector<EatingCase> eatingCases() {
    std::vector<EatingCase> cases = {
        {"FromOppositeCorners", {"1", "2"}, {false, true}, {60, 60}, {"phone", "phone"}},
        {"TheSameCellsInTurn", {"7", "8"}, {false, false}, {60, 60}, {"phone", "phone"}},
        {"AgainstASlowEater", {"3", "4"}, {true, false}, {60, 180}, {"phone", "phone"}},
        {"ATabletAgainstAPhone", {"5", "6"}, {false, true}, {60, 60}, {"tablet", "phone"}},
    };
#if defined(__SANITIZE_ADDRESS__)
    cases.resize(1);
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    cases.resize(1);
#endif
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostTwoPlayerEating, ::testing::ValuesIn(eatingCases()),
                         [](const ::testing::TestParamInfo<EatingCase>& info) { return std::string(info.param.name); });

TEST_F(HostTwoPlayer, KillingOneHostMidMatchEndsTheOthersMatchWithItsResultAndLosesNothingWritten) {
    HostProcess listening(nearbyHost("a", "1", "--nearby-listen"), (root_ / "a.out").string());
    auto joining = std::make_unique<HostProcess>(nearbyHost("b", "2", "--nearby-join"), (root_ / "b.out").string());
    ASSERT_TRUE(joining->waitForOutput(": play started", 60.0)) << joining->output();
    ASSERT_TRUE(joining->waitForOutput(": answer \"", 60.0)) << joining->output();
    joining->kill();
    ASSERT_EQ(listening.wait(180.0), 0) << listening.output();
    const std::string a = listening.output();
    EXPECT_NE(a.find("game over, reason 4;"), std::string::npos) << "the match ends as disconnected\n" << a;
    EXPECT_GE(resultCandies(a).first, 0) << a;
    expectEndedPlaysAndAnswers("a", a);
    // The killed host's database is whole and keeps the play it had begun.
    EXPECT_EQ(queryText("b", "pragma integrity_check"), "ok");
    EXPECT_EQ(queryInt("b", "select count(*) from GamePlays where studentId = 1"), 1);
    EXPECT_GT(queryInt("b", "select count(*) from GamePlayEquations"), 0);
}

TEST_F(HostTwoPlayer, ASplitScreenBetweenTwoLearnersIsPlayedToItsResult) {
    int exitCode = -1;
    const int frames = 6900;
    const std::string out = HostRun::run("--data " + (root_ / "s").string() + " --seed 3 --split-screen ben --frames " +
                                             std::to_string(frames) + " --script " + script(frames, true),
                                         &exitCode);
    ASSERT_EQ(exitCode, 0) << out;
    EXPECT_EQ(occurrences(out, "the opponent is chosen by a touch"), 1) << out;
    EXPECT_NE(out.find("split screen: the learner 1 against the learner 2 (b*** (3))"), std::string::npos) << out;
    EXPECT_EQ(out.find("ben"), std::string::npos) << "the opponent's name is masked";
    EXPECT_GE(occurrences(out, ": match begun: player 1, 4 rows"), 1);
    EXPECT_GE(occurrences(out, ": right half: match begun: player 2, 4 rows"), 1);
    const std::pair<int, int> left = resultCandies(out);
    const std::pair<int, int> right = resultCandies(out, "right half: ");
    ASSERT_GE(left.first, 0) << out;
    ASSERT_GE(right.first, 0) << out;
    EXPECT_EQ(left.first, right.second);
    EXPECT_EQ(left.second, right.first);
    expectEndedPlaysAndAnswers("s", out, "", 1);
    expectEndedPlaysAndAnswers("s", out, "right half: ", 2);
}

TEST(HostTwoPlayerHelp, NamesTheTwoPlayerOptionsAndItsExamplesAreOptionsTheHostTakes) {
    const std::string usage = DesktopHost::usage();
    for (const char* expected : {"--nearby-listen FILE", "--nearby-join FILE", "--nearby-timeout S", "(default: 30)",
                                 "--split-screen LOGIN", "--pace X", "FRAME cell-right COLUMN ROW"}) {
        EXPECT_NE(usage.find(expected), std::string::npos) << expected;
    }
    std::istringstream lines(usage);
    std::string line;
    int examples = 0;
    while (std::getline(lines, line)) {
        const std::size_t at = line.find("quazzle2-desktop --");
        if (at == std::string::npos) continue;
        std::istringstream words(line.substr(at + std::string("quazzle2-desktop").size()));
        std::vector<std::string> arguments;
        for (std::string word; words >> word && word != "&";) {
            const bool last = word.back() == ';';
            arguments.push_back(last ? word.substr(0, word.size() - 1) : word);
            if (last) break;
        }
        DesktopHost::Options options;
        std::string error;
        EXPECT_TRUE(DesktopHost::parseOptions(arguments, options, error)) << line << ": " << error;
        EXPECT_EQ(options.packageId, DesktopHost::kMultiplayerPackage) << line;
        ++examples;
    }
    EXPECT_EQ(examples, 3);
}

struct OptionCase {
    const char* name;
    const char* arguments;
    int exitCode;
    const char* says;
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class HostTwoPlayerOptions : public HostTwoPlayer, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(HostTwoPlayerOptions, AreCheckedAndAMatchThatCannotBeHadExitsNonZero) {
    const OptionCase& c = GetParam();
    int exitCode = -1;
    std::string arguments = c.arguments;
    for (std::size_t at = arguments.find("ROOT"); at != std::string::npos; at = arguments.find("ROOT")) {
        arguments.replace(at, 4, root_.string());
    }
    const std::string out = HostRun::run(arguments, &exitCode);
    EXPECT_EQ(exitCode, c.exitCode) << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostTwoPlayerOptions,
    ::testing::Values(
        OptionCase{"TwoGamesAtOnce", "--data ROOT/d --board --split-screen ben", 2, "each open a game"},
        OptionCase{"ListenAndJoin", "--data ROOT/d --nearby-listen ROOT/p --nearby-join ROOT/p", 2,
                   "each open a game"},
        OptionCase{"NoFile", "--data ROOT/d --nearby-join", 2, "missing value for --nearby-join"},
        OptionCase{"TimeoutOfZero", "--data ROOT/d --nearby-listen ROOT/p --nearby-timeout 0", 2,
                   "--nearby-timeout wants seconds"},
        OptionCase{"NegativePace", "--data ROOT/d --board --pace -2", 2, "--pace wants a number"},
        OptionCase{"PaceWithText", "--data ROOT/d --board --pace 2x", 2, "--pace wants a number"},
        OptionCase{"NoOpponentName", "--data ROOT/d --split-screen ''", 2, "--split-screen wants"},
        OptionCase{"AnOpponentWhoIsThePlayer", "--data ROOT/d --split-screen desktop-learner", 1,
                   "names the logged-in learner"},
        OptionCase{"NobodyJoins", "--data ROOT/d --nearby-listen ROOT/p --nearby-timeout 1 --frames 300", 1,
                   "no other host joined the two-device match within 1 s"}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

}  // namespace
