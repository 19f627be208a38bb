// The host's solo board: a scripted board played to its end, and what the
// data folder's database holds afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "HostRun.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"

namespace fs = std::filesystem;

namespace {

using HostRun::occurrences;

std::string runHost(const std::string& arguments, int* exitCode) { return HostRun::run(arguments, exitCode); }

class HostBoard : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("q2-host-board-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        // Every cell twice (a long walk takes two touches), a touch every 110
        // frames; then the top-left cell until the run ends, so that an
        // explanation shown late is tapped away and the count-down can end.
        std::ofstream script(root / "script.txt");
        long frame = 100;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 6; ++column) {
                for (int twice = 0; twice < 2; ++twice, frame += 110) {
                    script << frame << " cell " << column << " " << row << "\n";
                }
            }
        }
        for (; frame < kFrames; frame += 110) script << frame << " cell 0 0\n";
    }
    void TearDown() override { fs::remove_all(root); }

    // The 90 s board, the pauses behind the wrong answers' explanations, the
    // end and the result 2 s later.
    static constexpr long kFrames = 7800;
    // A fixed seed: a board drawn at random can put no correct candy under
    // the script's cells.
    std::string play(int seed) {
        return runHost("--data " + (root / "data").string() + " --seed " + std::to_string(seed) + " --board --script " +
                           (root / "script.txt").string() +
                           " --frames " + std::to_string(kFrames) + " --dump-tree",
                       &exitCode);
    }
    int queryInt(const std::string& sql) const {
        return SqlDatabase::open((root / "data" / "tessavon-db.sqlite").string()).prepare(sql).readInt().value_or(-1);
    }

    fs::path root;
    int exitCode = -1;
};

TEST_F(HostBoard, ScriptedSoloBoardIsPlayedToItsEndAndTheDatabaseHoldsThePlay) {
    const std::string out = play(1);
    ASSERT_EQ(exitCode, 0) << out;
    EXPECT_NE(out.find("board: nobody was logged in; created and logged in the learner \"desktop-learner\""),
              std::string::npos)
        << out;
    const int answers = occurrences(out, ": answer \"");
    const int correct = occurrences(out, "\" correct; score ");
    EXPECT_GT(correct, 0) << out;
    // The boards are drawn anew each run: a board eaten up early is followed
    // by a new one (a play of its own); the last ends on time or eaten up.
    const int ends = occurrences(out, ": game over, reason ");
    EXPECT_GE(ends, 1) << out;
    EXPECT_EQ(occurrences(out, ": game over, reason 0;") + occurrences(out, ": game over, reason 1;"), ends) << out;
    EXPECT_NE(out.find("PindroScene name=\"PindroScene\" tag=1000"), std::string::npos) << "the dump shows the board";
    EXPECT_NE(out.find("Scene name=\"PindroSceneParent\""), std::string::npos);
    EXPECT_EQ(queryInt("select count(*) from GamePlays where status = 'PLAY_ENDED'"), ends);
    EXPECT_EQ(queryInt("select count(*) from GameLogs"), answers);
    EXPECT_EQ(queryInt("select count(*) from GameLogs where result = 1"), correct);
    EXPECT_EQ(queryInt("select totalCandies from Students where login = 'desktop-learner'"), 0)
        << "a solo board outside the story adds no candies to the story's total";
    // The host's clock follows its frames (60 a second), however fast they run:
    // each play stores the time it took on the board.
    EXPECT_EQ(queryInt("select count(*) from GamePlays where status = 'PLAY_ENDED' and (duration <= 0 or "
                       "duration != endDate - startDate)"),
              0);
    const int played = queryInt("select sum(duration) from GamePlays where status = 'PLAY_ENDED'");
    EXPECT_GE(played, 20) << "the plays cover most of the 90 s count-down";
    EXPECT_LE(played, kFrames / 60);

    // The learner made by the first run is logged in for the second.
    const std::string again = play(2);
    ASSERT_EQ(exitCode, 0) << again;
    EXPECT_EQ(again.find("nobody was logged in"), std::string::npos) << again;
    EXPECT_EQ(queryInt("select count(*) from Students"), 1);
    EXPECT_EQ(queryInt("select count(*) from GamePlays where status = 'PLAY_ENDED'"),
              ends + occurrences(again, ": game over, reason "));
}

// A board that ends just before the app stops: the host stops at the frame
// of the game over, or the app goes to the background right after it (where
// the system may end it) and never comes back. The play is in the database
// either way, with every answer the host printed. Seed 5 and these touches
// (one every 40 frames) end a phone board long before its count-down would.
TEST_F(HostBoard, APlayWhoseGameIsOverIsKeptWhenTheAppStopsAtOnce) {
    const char* const kCells =
        "42 52 55 54 03 15 01 02 31 34 04 10 51 32 13 10 14 43 11 00 11 11 22 14 55 11 51 32 02 31 12 02 24 40 45 52 "
        "02 22 35 21 33 51 02 05 23 04 32 34 03 05 14 10 13 24 24 23 04 52 20 30 12 44 21 22 54 02 52 21 05 15 52 31 "
        "50 04 43 01 54 22 35";
    auto script = [&](long before, const std::string& extra) {
        const fs::path file = root / ("cells-" + std::to_string(before) + ".txt");
        std::ofstream out(file);
        std::istringstream cells(kCells);
        std::string cell;  // its column and row
        for (long frame = 40; frame < before && cells >> cell; frame += 40) {
            out << frame << " cell " << cell[0] << " " << cell[1] << "\n";
        }
        out << extra;
        return file.string();
    };
    auto board = [&](const std::string& data, long frames, const std::string& scriptFile) {
        return runHost("--data " + (root / data).string() + " --board --seed 5 --frames " + std::to_string(frames) +
                           " --script " + scriptFile,
                       &exitCode);
    };
    // Where the game ends (the frames follow the host's draws and clock).
    const std::string probe = board("probe", 3600, script(3600, ""));
    ASSERT_EQ(exitCode, 0) << probe;
    const std::size_t over = probe.find(": game over, reason ");
    ASSERT_NE(over, std::string::npos) << probe;
    const long end = std::stol(probe.substr(probe.rfind("frame ", over) + 6));

    struct Case {
        const char* name;
        long framesAfterTheEnd;  // run after the frame of the game over
        bool background;         // the app goes to the background on the next frame
    };
    for (const Case& c : {Case{"stops at the frame of the game over", 0, false},
                          Case{"goes to the background and stays there", 300, true}}) {
        SCOPED_TRACE(c.name);
        const std::string data = std::string("data-") + (c.background ? "background" : "stopped");
        const long frames = end + 1 + c.framesAfterTheEnd;
        const std::string out =
            board(data, frames, script(end + 1, c.background ? std::to_string(end + 1) + " background\n" : ""));
        ASSERT_EQ(exitCode, 0) << out;
        ASSERT_NE(out.find("frame " + std::to_string(end) + ": game over"), std::string::npos) << out;
        const int answers = occurrences(out, ": answer \"");
        ASSERT_GT(answers, 0) << out;
        const std::string file = (root / data / "tessavon-db.sqlite").string();
        auto count = [&](const std::string& sql) {
            return SqlDatabase::open(file).prepare(sql).readInt().value_or(-1);
        };
        EXPECT_EQ(count("select count(*) from GamePlays where status = 'PLAY_ENDED'"), 1);
        EXPECT_EQ(count("select count(*) from GamePlays where status = 'IN_PROGRESS'"), 0);
        EXPECT_EQ(count("select count(*) from GameLogs l join GamePlaySkills s on s.entityId = l.gamePlaySkillId "
                        "join GamePlays p on p.entityId = s.gamePlayId where p.status = 'PLAY_ENDED'"),
                  answers);
        EXPECT_EQ(count("select count(*) from GameLogs where result = 1"), occurrences(out, "\" correct; score "));
    }
}

// A cell touch finds the board that runs, and is logged and left out while none does.
TEST_F(HostBoard, CellTouchesWithoutARunningBoardAreLoggedAndSkipped) {
    std::ofstream(root / "cells.txt") << "100 cell 0 0\n200 cell 5 3\n300 cell 2 1\n";
    const std::string out = runHost("--data " + (root / "data").string() + " --script " +
                                        (root / "cells.txt").string() + " --frames 400",
                                    &exitCode);
    EXPECT_EQ(exitCode, 0) << out;
    EXPECT_NE(out.find("[DesktopHost] frame 200: no board cell 5 3 on the screen to touch"), std::string::npos) << out;
    EXPECT_EQ(occurrences(out, "no board cell"), 3) << out;
    EXPECT_EQ(out.find(": answer \""), std::string::npos) << out;
}

}  // namespace
