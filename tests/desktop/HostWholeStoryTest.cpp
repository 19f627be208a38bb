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
#include <sstream>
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

    fs::path root_;
    StoryPlayer player_;
    std::ofstream trace_;
};

TEST_P(HostWholeStory, IsPlayedByTouchesFromAFreshDataFolderToItsLastScene) {
    HostDriver host;
    ASSERT_TRUE(host.start({"--data", (root_ / "data").string(), "--seed", std::to_string(GetParam()), "--frames",
                            "3000000"}));
    std::vector<StoryScene> scenes;
    std::vector<std::string> errors;
    int completed = 0;
    int plays = 0;
    int candies = 0;
    int answers = 0;   // printed by the host since the last scene ended
    int correct = 0;
    long frame = 0;
    long sceneStart = 0;
    std::vector<std::string> lines;
    std::vector<std::string> sceneLog;  // the screens of the scene in play, in order
    for (;;) {
        frame += player_.waitFrames();
        std::vector<std::string> log;
        std::string tree;
        ASSERT_TRUE(host.playTo(frame, lines, log, tree)) << "the host stopped before frame " << frame;
        for (const std::string& line : log) {
            if (trace_.is_open()) trace_ << "host: " << line << "\n";
            if (line.find(": answer \"") != std::string::npos) {
                ++answers;
                if (line.find("\" correct; ") != std::string::npos) ++correct;
            }
            for (const ErrorMark& mark : kErrorMarks) {
                if (line.find(mark.part) != std::string::npos) {
                    errors.push_back(line + "  (" + mark.meaning + ")");
                    break;
                }
            }
        }
        lines = player_.decide(SceneTree::parse(tree), frame);
        if (trace_.is_open()) trace_ << "--- tree at " << frame << "\n" << tree;
        if (sceneLog.empty() || sceneLog.back() != player_.screen()) sceneLog.push_back(player_.screen());

        if (scenes.empty() && fs::exists(database())) scenes = story();
        const int done = scenes.empty() ? 0 : completedScenes();
        if (done != completed) {
            ASSERT_EQ(done, completed + 1) << "more than one scene completed at once, at frame " << frame;
            const StoryScene& scene = scenes[completed];
            SCOPED_TRACE(scene.name + " (" + scene.type + "), completed at frame " + std::to_string(frame));
            EXPECT_EQ(status(scene.name), "COMPLETED") << "the scenes are completed in story order";
            const std::string next = completed + 1 < static_cast<int>(scenes.size()) ? scenes[completed + 1].name : "";
            EXPECT_EQ(currentScene(), next) << "the next scene of the story is current";
            const bool played = scene.type == "GameLevel" || scene.type == "PindroScene";
            EXPECT_EQ(endedPlays(), plays + (played ? 1 : 0)) << "a level or board ends one play, other scenes none";
            if (played) {
                EXPECT_GT(correct, 0) << "it was won on correct candies";
                EXPECT_EQ(lastPlayAnswers(false), answers) << "the play holds every answer the host showed";
                EXPECT_EQ(lastPlayAnswers(true), correct);
                EXPECT_EQ(answers, correct) << "the learner ate only candies that answered the prompt";
                EXPECT_EQ(learnerCandies(), candies + correct) << "the story counts the candies eaten";
            }
            plays = endedPlays();
            candies = learnerCandies();
            answers = correct = 0;
            completed = done;
            sceneStart = frame;
            sceneLog.clear();
        }
        if (!scenes.empty() && completed == static_cast<int>(scenes.size()) &&
            player_.screen() == "MapScene GameLevel") {
            break;  // the story's end: the world map of a finished story
        }
        ASSERT_LT(frame - sceneStart, kFramesPerScene)
            << (completed < static_cast<int>(scenes.size()) ? scenes[completed].name : std::string("the story's end"))
            << " was not done after " << kFramesPerScene << " frames; screens: "
            << [&] {
                   std::string all;
                   for (const std::string& s : sceneLog) all += "\n  " + s;
                   return all;
               }()
            << "\nthe last moves:\n" << player_.recentDecisions();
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
    for (std::size_t i = 0; i < errors.size() && i < 30; ++i) shown += errors[i] + "\n";
    EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first:\n" << shown;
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
