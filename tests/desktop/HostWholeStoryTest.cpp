// The shipped story played whole through the desktop host, from a fresh data
// folder, by touches alone: the test reads each screen the host prints and
// chooses the next touches as a child would (StoryPlayer), scene after scene
// to the last. After each scene it checks the learner's progress: the scene
// completed, the next one in story order current, and for a level or a
// board one more ended play holding every answer the host showed, all of
// them correct, and the learner's candies grown by them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostDriver.h"
#include "SceneTree.h"
#include "StoryPlayer.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"

namespace fs = std::filesystem;

namespace {

// A scene that takes longer than this (about 17 minutes of play) is stuck.
constexpr long kFramesPerScene = 60000;

struct StoryScene {
    std::string name;
    std::string type;
};

// Lines no story should print, with what they mean.
struct ErrorMark {
    const char* part;
    const char* meaning;
};
const ErrorMark kErrorMarks[] = {
    {"[FrameGuard]", "work of a frame let an exception escape"},
    {"not found", "an asset the code loads is not shipped"},
    {"has no animation", "a skeleton lacks an animation its character plays"},
    {"missing", "something the code needs is missing"},
    {"rror", "an error was reported"},
    {"cannot", "something could not be done"},
};

class HostWholeStory : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("q2-whole-story-" + std::to_string(GetParam()) + "-" +
                                             std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        if (const char* trace = std::getenv("Q2_STORY_TRACE")) {
            trace_.open(std::string(trace) + "." + std::to_string(GetParam()));
            player_.traceTo(&trace_);
        }
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string database() const { return (root_ / "data" / "tessavon-db.sqlite").string(); }
    int queryInt(const std::string& sql) const {
        return SqlDatabase::open(database()).prepare(sql).readInt().value_or(-1);
    }
    std::string queryText(const std::string& sql) const {
        return SqlDatabase::open(database()).prepare(sql).readText().value_or("");
    }
    std::vector<StoryScene> story() const {
        std::vector<StoryScene> scenes;
        SqlDatabase db = SqlDatabase::open(database());
        db.prepare("select name, type from Scenes order by sequence").forEachRow([&](const SqlRow& row) {
            scenes.push_back({row.getText(0), row.getText(1)});
        });
        return scenes;
    }
    int completedScenes() const {
        return queryInt("select count(*) from StudentScenes where status = 'COMPLETED'");
    }
    std::string currentScene() const {
        return queryText("select s.name from StudentScenes ss join Scenes s on s.entityId = ss.sceneId "
                         "where ss.isCurrent = 1");
    }
    std::string status(const std::string& scene) const {
        return queryText("select ss.status from StudentScenes ss join Scenes s on s.entityId = ss.sceneId "
                         "where s.name = '" + scene + "'");
    }
    int endedPlays() const { return queryInt("select count(*) from GamePlays where status = 'PLAY_ENDED'"); }
    // The answers of the last ended play: all of them, and the correct ones.
    int lastPlayAnswers(bool onlyCorrect) const {
        return queryInt("select count(*) from GameLogs l join GamePlaySkills s on s.entityId = l.gamePlaySkillId "
                        "where s.gamePlayId = (select max(entityId) from GamePlays where status = 'PLAY_ENDED')" +
                        std::string(onlyCorrect ? " and l.result = 1" : ""));
    }
    int learnerCandies() const { return queryInt("select totalCandies from Students"); }

    // Counts the answers and ends the host printed; keeps its error lines.
    void readHostLines(const std::vector<std::string>& log) {
        for (const std::string& line : log) {
            if (trace_.is_open()) trace_ << "host: " << line << "\n";
            if (line.find(": answer \"") != std::string::npos) {
                ++answers_;
                if (line.find("\" correct; ") != std::string::npos) ++correct_;
            }
            if (line.find(": game over, reason ") != std::string::npos) {
                ++ends_;
                if (line.find(": game over, reason 2;") != std::string::npos) ++wins_;
            }
            for (const ErrorMark& mark : kErrorMarks) {
                if (line.find(mark.part) != std::string::npos) {
                    errors_.push_back(line + "  (" + mark.meaning + ")");
                    break;
                }
            }
        }
    }

    // What a completed scene leaves in the learner's data: checked when the
    // count of completed scenes grows.
    void checkCompletedScene(long frame) {
        const StoryScene& scene = scenes_[completed_];
        SCOPED_TRACE(scene.name + " (" + scene.type + "), completed at frame " + std::to_string(frame));
        EXPECT_EQ(status(scene.name), "COMPLETED") << "the scenes are completed in story order";
        const std::string next = completed_ + 1 < static_cast<int>(scenes_.size()) ? scenes_[completed_ + 1].name : "";
        EXPECT_EQ(currentScene(), next) << "the next scene of the story is current";
        const bool played = scene.type == "GameLevel" || scene.type == "PindroScene";
        EXPECT_EQ(endedPlays(), plays_ + (played ? 1 : 0)) << "a level or board ends one play, other scenes none";
        if (played) {
            EXPECT_EQ(wins_, 1) << "its board was won";
            EXPECT_EQ(ends_, wins_) << "and ended no other way";
            EXPECT_GT(correct_, 0) << "on correct candies";
            EXPECT_EQ(lastPlayAnswers(false), answers_) << "the play holds every answer the host showed";
            EXPECT_EQ(lastPlayAnswers(true), correct_);
            EXPECT_EQ(answers_, correct_) << "the learner ate only candies that answered the prompt";
            EXPECT_EQ(learnerCandies(), candies_ + correct_) << "the story counts the candies eaten";
        }
        plays_ = endedPlays();
        candies_ = learnerCandies();
        answers_ = correct_ = ends_ = wins_ = 0;
        ++completed_;
    }

    fs::path root_;
    StoryPlayer player_;
    std::ofstream trace_;
    std::vector<StoryScene> scenes_;  // the story in order, once the database is there
    std::vector<std::string> errors_;
    int completed_ = 0;
    int plays_ = 0;
    int candies_ = 0;
    // Since the last scene was completed: answers printed, correct ones, games ended, won.
    int answers_ = 0;
    int correct_ = 0;
    int ends_ = 0;
    int wins_ = 0;
};

TEST_P(HostWholeStory, IsPlayedByTouchesFromAFreshDataFolderToItsLastScene) {
    HostDriver host;
    ASSERT_TRUE(host.start({"--data", (root_ / "data").string(), "--seed", std::to_string(GetParam()), "--frames",
                            "3000000"}));
    long frame = 0;
    long sceneStart = 0;
    std::vector<std::string> lines;
    std::vector<std::string> screens;  // of the scene in play, in order
    for (;;) {
        frame += player_.waitFrames();
        std::vector<std::string> log;
        std::string tree;
        ASSERT_TRUE(host.playTo(frame, lines, log, tree)) << "the host stopped before frame " << frame;
        readHostLines(log);
        lines = player_.decide(SceneTree::parse(tree), frame);
        if (trace_.is_open()) trace_ << "--- tree at " << frame << "\n" << tree;
        if (screens.empty() || screens.back() != player_.screen()) screens.push_back(player_.screen());

        if (scenes_.empty() && fs::exists(database())) scenes_ = story();
        const int done = scenes_.empty() ? 0 : completedScenes();
        if (done != completed_) {
            ASSERT_EQ(done, completed_ + 1) << "more than one scene completed at once, at frame " << frame;
            checkCompletedScene(frame);
            sceneStart = frame;
            screens.clear();
        }
        const bool atTheEnd = !scenes_.empty() && completed_ == static_cast<int>(scenes_.size());
        if (atTheEnd && player_.screen() == "MapScene GameLevel") break;  // the world map of a finished story
        ASSERT_LT(frame - sceneStart, kFramesPerScene)
            << (atTheEnd ? std::string("the story's end") : scenes_.empty() ? "the launch" : scenes_[completed_].name)
            << " was not done after " << kFramesPerScene << " frames; screens: " << [&] {
                   std::string all;
                   for (const std::string& s : screens) all += "\n  " + s;
                   return all;
               }() << "\nthe last moves:\n" << player_.recentDecisions();
    }
    std::vector<std::string> rest;
    EXPECT_EQ(host.finish(rest), 0);

    EXPECT_EQ(currentScene(), "") << "no scene is left to play";
    EXPECT_EQ(queryInt("select count(*) from GamePlays where status = 'IN_PROGRESS'"), 0);
    EXPECT_EQ(queryInt("select count(*) from GameLogs where result = 0"), 0);
    EXPECT_EQ(learnerCandies(), queryInt("select count(*) from GameLogs where result = 1"));
    EXPECT_TRUE(player_.misreadings().empty()) << [&] {
        std::string all;
        for (const std::string& line : player_.misreadings()) all += line + "\n";
        return all;
    }();
    std::string shown;
    for (std::size_t i = 0; i < errors_.size() && i < 30; ++i) shown += errors_[i] + "\n";
    EXPECT_TRUE(errors_.empty()) << errors_.size() << " error lines, the first:\n" << shown;
}

// Each seed is a test case of its own, so that ctest runs them side by side.
// Under the sanitizers the host runs about ten times slower: one seed there.
std::vector<int> seeds() {
#if defined(__SANITIZE_ADDRESS__)
    return {7};
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return {7};
#endif
#endif
    return {3, 7, 11};
}

INSTANTIATE_TEST_SUITE_P(Seeds, HostWholeStory, ::testing::ValuesIn(seeds()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

}  // namespace
