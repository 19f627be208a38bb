// The story edition walked through the desktop host from a fresh data folder,
// the way a child meets it: the home the launch opens, with the learner it
// makes and that learner's review of grade and skills over it, the story's
// first video, the planets map, the world map,
// the level started from its marker, its board played by scripted taps, the
// result and the story moving on from the map. Each screen is read from the
// tree the host prints at a frame; the database is read afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostRun.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"

namespace fs = std::filesystem;

namespace {

// Frames at which the script has reached each screen (60 a second). The
// draws are seeded, so each run meets the same candies.
constexpr long kLaunchFrame = 0;
constexpr long kSkillReviewFrame = 120;
constexpr long kVideoFrame = 290;
constexpr long kPlanetsFrame = 480;
constexpr long kMapFrame = 690;
constexpr long kLevelFrame = 1400;
constexpr long kResultFrame = 13700;
constexpr long kFrames = 14500;

class HostStoryWalk : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("q2-host-story-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        std::ofstream script(root / "script.txt");
        // Points are the screen's, from its top-left corner, in design units.
        script << "150 touch 1007 41\n"   // the skill review's "Go!" button
               << "300 touch 934 587\n"   // the video's skip link
               << "500 touch 549 309\n"   // the Monster planet, centred
               << "700 touch 112 198\n";  // the level's marker, under the helping hand
        // The top row, far right, until the hero has walked over both
        // walking layers to the board and its game starts.
        for (long frame = 1500; frame <= 2400; frame += 150) script << frame << " touch 1006 158\n";
        // Then every cell of the board in turn until the board is won.
        long frame = 2600;
        while (frame < 13580) {
            for (int row = 0; row < 4 && frame < 13580; ++row) {
                for (int column = 0; column < 6 && frame < 13580; ++column, frame += 110) {
                    script << frame << " cell " << column << " " << row << "\n";
                }
            }
        }
    }
    void TearDown() override { fs::remove_all(root); }

    std::string walk() {
        std::string frames;
        for (long frame : {kLaunchFrame, kSkillReviewFrame, kVideoFrame, kPlanetsFrame, kMapFrame, kLevelFrame,
                           kResultFrame}) {
            frames += (frames.empty() ? "" : ",") + std::to_string(frame);
        }
        return HostRun::run("--data " + (root / "data").string() + " --seed 7 --script " +
                                (root / "script.txt").string() + " --frames " + std::to_string(kFrames) +
                                " --dump-tree-at " + frames + " --dump-tree",
                            &exitCode);
    }
    std::string queryText(const std::string& sql) const {
        return SqlDatabase::open((root / "data" / "tessavon-db.sqlite").string()).prepare(sql).readText().value_or("?");
    }
    int queryInt(const std::string& sql) const {
        return SqlDatabase::open((root / "data" / "tessavon-db.sqlite").string()).prepare(sql).readInt().value_or(-1);
    }
    std::string setting(const std::string& key) const {
        return SqlDatabase::open((root / "data" / "settings.sqlite").string())
            .prepare("select value from settings where key = '" + key + "'")
            .readText()
            .value_or("<absent>");
    }

    fs::path root;
    int exitCode = -1;
};

// What each screen must show at its frame: parts of its tree.
struct Screen {
    const char* name;
    long frame;
    std::vector<std::string> parts;
};

TEST_F(HostStoryWalk, FromAFreshDataFolderToTheLevelsResultAndBackOnTheMap) {
    const std::string out = walk();
    ASSERT_EQ(exitCode, 0) << out;
    // Every picture, frame, animation and sound of the way is shipped.
    EXPECT_EQ(HostRun::missingAssetLines(out), "");

    const std::vector<Screen> screens = {
        // The home builds its buttons once the review over it has gone.
        {"the launch's first scene",
         kLaunchFrame,
         {"HomeQZ2Story name=\"Home\" tag=8888",
          "Sprite name=\"\" tag=-1 pos=(0,0) size=(1024,576) visible file=\"Assets/image/tessavon/new_design/background.png\""}},
        {"the new learner's review of grade and skills",
         kSkillReviewFrame,
         {"SkillFilterScene name=\"SkillFilterScene\" tag=8888", "SkillFilterParentView name=\"\" tag=98766",
          "text=\"Review Grade and Skills For learner\"", "text=\"Toggle All Skills\"",
          "ControlSwitch name=\"\" tag=400 pos=(285.653,0) size=(120,60) visible on", "frame=\"turquoise_blue.webp\""}},
        {"the story's first video",
         kVideoFrame,
         {"VideoScene name=\"ZavoCaptureScene\"", "file=\"Assets/video/QZ-Scene-1.mp4\" state=playing",
          "text=\"Skip >>\""}},
        {"planets map",
         kPlanetsFrame,
         {"PlanetsLayer name=\"TikTokLevel\" tag=8888", "inner=(4944,494.4) at (-549.333,0)",
          "file=\"Assets/image/activities/math/pindromenu/planets/monster-planet.png\"", "text=\"Monster\"",
          "text=\"Light\"", "IconWithText name=\"\" tag=5000"}},
        {"world map",
         kMapFrame,
         {"MapScene name=\"TikTokLevel\" tag=8888", "map=\"Assets/image/tessavon/monster/map/map.tmx\"",
          "Sprite name=\"kHelpingHandName\"", "skeleton=\"pixel/TikTok/TikTok.json\""}},
        {"level",
         kLevelFrame,
         {"GameLevel name=\"TikTokLevel\" tag=8888", "StoryLayer name=\"TikTokLevelWalk1\" tag=20000",
          "PindroScene name=\"TikTokLevelBoard\" tag=20002", "skeleton=\"doze/doze.json\"", "text=\"Equal To\""}},
        {"result",
         kResultFrame,
         {"DefaultResultLayer name=\"TikTokLevel\"", "text=\"Level Cleared\"", "frame=\"star-blank.png\""}},
    };
    for (const Screen& screen : screens) {
        const std::string tree = HostRun::treeAt(out, screen.frame);
        ASSERT_FALSE(tree.empty()) << screen.name << ": no tree at frame " << screen.frame;
        for (const std::string& part : screen.parts) {
            EXPECT_NE(tree.find(part), std::string::npos) << screen.name << " lacks " << part << "\n" << tree;
        }
    }

    // Each tap reached the node it was meant for.
    EXPECT_NE(out.find("[DesktopHost] frame 150: touch at (1007.0, 41.0) on the screen, (1007.0, 577.0) in the scene: "
                       "taken by IconWithText name=\"\" tag=999"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("[DesktopHost] frame 500: touch at (549.0, 309.0) on the screen, (549.0, 309.0) in the scene: "
                       "taken by ScrollView"),
              std::string::npos)
        << out;

    // The learner the home made on the empty store, logged in.
    EXPECT_NE(out.find("Added default user - learner!"), std::string::npos) << out;
    EXPECT_EQ(queryInt("select count(*) from Students"), 1);
    EXPECT_EQ(queryText("select login from Students"), "learner");

    // The board played by the script: answers scored, won, the play stored.
    const int answers = HostRun::occurrences(out, ": answer \"");
    const int correct = HostRun::occurrences(out, "\" correct; score ");
    EXPECT_GT(correct, 0) << out;
    EXPECT_EQ(HostRun::occurrences(out, ": game over, reason 2;"), 1) << out;
    EXPECT_EQ(queryInt("select count(*) from GamePlays where status = 'PLAY_ENDED'"), 1);
    EXPECT_EQ(queryInt("select count(*) from GameLogs"), answers);
    EXPECT_EQ(queryInt("select count(*) from GameLogs where result = 1"), correct);
    EXPECT_EQ(queryInt("select totalCandies from Students"), correct) << "the story counts the eaten candies";

    // The story: the video and the level done; the level popped back to the
    // world map, which the learner's next scene, a board, is pushed over.
    EXPECT_EQ(queryText("select ss.status from StudentScenes ss join Scenes s on s.entityId = ss.sceneId "
                        "where s.name = 'ZavoCaptureScene'"),
              "COMPLETED");
    EXPECT_EQ(queryText("select ss.status from StudentScenes ss join Scenes s on s.entityId = ss.sceneId "
                        "where s.name = 'TikTokLevel'"),
              "COMPLETED");
    EXPECT_EQ(queryText("select ss.status from StudentScenes ss join Scenes s on s.entityId = ss.sceneId "
                        "where s.name = 'TikTokBoard'"),
              "IN_PROGRESS");
    const std::size_t result = out.find("ENTERING the scene: DefaultResultLayer");
    const std::size_t backOnTheMap = out.find("StoryController: the pending scene shows \"MapScene\"");
    ASSERT_NE(backOnTheMap, std::string::npos) << out;
    EXPECT_LT(result, backOnTheMap) << out;
    const std::size_t last = out.find("--- running scene ---");
    ASSERT_NE(last, std::string::npos) << out;
    EXPECT_NE(out.find("PindroScene name=\"TikTokBoard\"", last), std::string::npos) << out.substr(last);

    // The rating prompt: the run asks on the home and at the result, too
    // early both times (its first run). The level counts as played with two
    // stars or more: at most 4 wrong answers.
    EXPECT_EQ(HostRun::occurrences(out, "\"EventName\":\"RatingConditionsNotMet\""), 2) << out;
    EXPECT_EQ(HostRun::occurrences(out, "[RatingController] showInAppRatingPopup"), 0) << out;
    EXPECT_EQ(setting("NumberOfRuns_1.0"), "1");
    const int wrong = answers - correct;
    EXPECT_EQ(setting("PlayedAtLeastOneLevel"), wrong <= 4 ? "true" : "<absent>") << wrong << " wrong answers";
}

}  // namespace
