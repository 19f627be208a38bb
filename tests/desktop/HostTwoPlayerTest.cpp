// Two-player play on the desktop host: two hosts, each with its own data
// folder and seed, play a scripted match of two nearby devices over the
// loopback stand-in; one host killed mid-match; a split screen between two
// learners; the options that start them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

class HostTwoPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("q2-host-two-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
