// The host plays a shipped designed level by script: touches walk the hero
// over the walking layers to the level's board, cell lines eat its candies,
// and the end of the board ends the level; the data folder holds the play.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "HostRun.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"

namespace fs = std::filesystem;

namespace {

struct Answer {
    long frame;
    bool correct;
    int candies;
};

std::vector<Answer> answersIn(const std::string& out) {
    static const std::regex line(R"(frame (\d+): answer "[^"]*" (correct|wrong); score \d+, candies (\d+), wrong \d+, \d+ s left)");
    std::vector<Answer> answers;
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) {
        answers.push_back({std::stol((*it)[1]), (*it)[2] == "correct", std::stoi((*it)[3])});
    }
    return answers;
}

class HostLevelPlay : public ::testing::Test {
protected:
    // Touches are in points of the default 1920x1080 frame's 1098.667x618
    // design, y from the top. The hero starts on the first walking layer's
    // row 1, whose cell 4 holds a candy; its monster guards row 2 and the
    // second layer's guards row 1, so the hero then walks the bottom row to
    // the board. From then on, every cell of the board twice, row by row.
    // The draws are seeded: this board is won at frame 7385, and the run
    // stops while its result shows, before the story moves on to the next
    // scene (a new play of the level).
    static constexpr long kWalkCandyFrame = 300;
    static constexpr long kBoardCellsFrom = 1600;
    static constexpr long kCellsUntil = 7700;
    static constexpr long kFrames = 7800;
    void SetUp() override {
        root = fs::temp_directory_path() / ("q2-host-level-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        std::ofstream script(root / "script.txt");
        script << kWalkCandyFrame << " touch 823 283\n";
        for (long frame = 700; frame <= 1500; frame += 90) script << frame << " touch 1090 571\n";
        for (long frame = kBoardCellsFrom; frame < kCellsUntil;) {
            for (int row = 0; row < 4; ++row) {
                for (int column = 0; column < 6; ++column) {
                    for (int twice = 0; twice < 2 && frame < kCellsUntil; ++twice, frame += 110) {
                        script << frame << " cell " << column << " " << row << "\n";
                    }
                }
            }
        }
    }
    void TearDown() override { fs::remove_all(root); }

    int queryInt(const std::string& sql) const {
        return SqlDatabase::open((root / "data" / "tessavon-db.sqlite").string()).prepare(sql).readInt().value_or(-1);
    }

    fs::path root;
};

TEST_F(HostLevelPlay, ADesignedLevelIsPlayedThroughItsFirstBoardAndTheDatabaseHoldsThePlay) {
    int exitCode = -1;
    const std::string out = HostRun::run("--data " + (root / "data").string() + " --level TikTokLevel --script " +
                                             (root / "script.txt").string() + " --frames " + std::to_string(kFrames) +
                                             " --seed 3 --dump-tree",
                                         &exitCode);
    ASSERT_EQ(exitCode, 0) << out;
    ASSERT_NE(out.find("level TikTokLevel started"), std::string::npos) << out;

    const std::vector<Answer> answers = answersIn(out);
    ASSERT_FALSE(answers.empty()) << out;
    EXPECT_LT(answers.front().frame, kBoardCellsFrom) << "the walking layer's candy is scored";
    int correct = 0;
    int correctOnTheBoard = 0;
    for (const Answer& answer : answers) {
        if (!answer.correct) continue;
        ++correct;
        if (answer.frame >= kBoardCellsFrom) ++correctOnTheBoard;
        // The level counts the candies of all its layers together.
        EXPECT_EQ(answer.candies, correct) << "frame " << answer.frame;
    }
    EXPECT_GT(correctOnTheBoard, 0) << out;

    static const std::regex endLine(R"(frame (\d+): game over, reason (\d); score \d+, candies (\d+) of \d+ correct)");
    std::smatch end;
    ASSERT_TRUE(std::regex_search(out, end, endLine)) << out;
    const std::string afterEnd = end.suffix();
    EXPECT_FALSE(std::regex_search(afterEnd, endLine)) << "one end for the level's one board";
    EXPECT_EQ(std::stoi(end[3]), correct);
    EXPECT_GE(std::stol(end[1]), answers.back().frame);
    EXPECT_EQ(std::stoi(end[2]), 2) << "the board's monster is beaten";

    EXPECT_EQ(queryInt("select count(*) from GamePlays"), 1);
    EXPECT_EQ(queryInt("select count(*) from GamePlays where status = 'PLAY_ENDED'"), 1);
    EXPECT_EQ(queryInt("select totalCandiesCollected from GamePlays"), correct);
    EXPECT_EQ(queryInt("select count(*) from GameLogs"), static_cast<int>(answers.size()));
    EXPECT_EQ(queryInt("select count(*) from GameLogs where result = 1"), correct);
    EXPECT_EQ(queryInt("select count(*) from GameLogs l join GamePlaySkills s on s.entityId = l.gamePlaySkillId "
                       "join GamePlays p on p.entityId = s.gamePlayId"),
              static_cast<int>(answers.size()))
        << "every answer belongs to the level's play";
    EXPECT_EQ(queryInt("select totalCandies from Students where login = 'desktop-learner'"), correct);
    // Opened as the story opens a level: it was made current, and its win
    // completed it and made the story's next scene current.
    auto scene = [this](const std::string& column, const std::string& name) {
        return queryInt("select ss." + column + " from StudentScenes ss join Scenes s on s.entityId = ss.sceneId "
                        "where s.name = '" + name + "'");
    };
    EXPECT_EQ(queryInt("select count(*) from StudentScenes ss join Scenes s on s.entityId = ss.sceneId "
                       "where s.name = 'TikTokLevel' and ss.status = 'COMPLETED'"),
              1);
    EXPECT_EQ(scene("attempts", "TikTokLevel"), 1);
    EXPECT_EQ(scene("completedAttempts", "TikTokLevel"), 1);
    EXPECT_EQ(scene("isCurrent", "TikTokLevel"), 0);
    EXPECT_EQ(queryInt("select count(*) from StudentScenes where status = 'COMPLETED'"), 1) << "no other scene";
    EXPECT_EQ(queryInt("select s.sequence from StudentScenes ss join Scenes s on s.entityId = ss.sceneId "
                       "where ss.isCurrent = 1"),
              queryInt("select min(sequence) from Scenes where sequence > "
                       "(select sequence from Scenes where name = 'TikTokLevel')"))
        << "the scene after the level is the current one";

    const std::size_t dump = out.find("--- running scene ---");
    ASSERT_NE(dump, std::string::npos);
    const std::string tree = out.substr(dump);
    // The view rests on the last layer, where the hero reached the board.
    EXPECT_NE(tree.find("GameLevel name=\"TikTokLevel\" tag=8888 pos=(0,0)"), std::string::npos) << tree;
    EXPECT_NE(tree.find("PindroScene name=\"TikTokLevelBoard\" tag=20002 pos=(0,0)"), std::string::npos);
    EXPECT_NE(tree.find("text=\"Level Cleared\""), std::string::npos) << tree;
}

}  // namespace
