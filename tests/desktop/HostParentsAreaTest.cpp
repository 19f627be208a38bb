// The parents' area walked by touch through the desktop host, on the
// shipped assets, for a learner who has played: a solo board played by
// touches first (its answers are the learner's plays), then, from the home,
// the reports button and the parental gate, the report of those plays with a
// section opened, the curriculum's master switch, the support tab behind a
// gate of its own with its "Copy device info", and the back button home.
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

class HostParentsArea : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("q2-host-parents-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Every cell of the phone board twice, to the end of its count-down.
    static std::string boardScript() {
        std::string script;
        long frame = 100;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 6; ++column) {
                for (int twice = 0; twice < 2; ++twice, frame += 110) {
                    script += std::to_string(frame) + " cell " + std::to_string(column) + " " +
                              std::to_string(row) + "\n";
                }
            }
        }
        return script;
    }

    std::string run(const fs::path& data, const std::string& name, const std::string& script, long frames,
                    const std::vector<long>& treeFrames, const std::string& more = "") {
        const fs::path file = root / (name + ".txt");
        std::ofstream(file) << script;
        return HostRun::run("--data " + data.string() + " --seed 11 --script " + file.string() + " --frames " +
                                std::to_string(frames) + HostRun::dumpTreesAt(treeFrames) + " " + more,
                            &exitCode);
    }

    // A run on a copy of the played data folder, so that every run starts
    // from the same store and draws the same numbers.
    std::string runAfterThePlay(const std::string& name, const std::string& script, long frames,
                                const std::vector<long>& treeFrames) {
        const fs::path data = root / name;
        fs::remove_all(data);
        fs::copy(played(), data, fs::copy_options::recursive);
        return run(data, name, script, frames, treeFrames);
    }

    // The script up to a gate shown at `gateFrame`, then its keys from `firstKeyFrame`.
    std::string withGatePassed(const std::string& toTheGate, long gateFrame, long firstKeyFrame) {
        const auto probe = [&](const std::string& script, long frames, long treeFrame) {
            return runAfterThePlay("probe", script, frames, {treeFrame});
        };
        return HostRun::withGatePassed(probe, toTheGate, gateFrame, firstKeyFrame);
    }

    fs::path played() const { return root / "played"; }

    static std::string query(const fs::path& data, const std::string& sql) {
        return SqlDatabase::open((data / "tessavon-db.sqlite").string()).prepare(sql).readText().value_or("?");
    }

    fs::path root;
    int exitCode = -1;
};

TEST_F(HostParentsArea, AParentReadsThePlaysSwitchesTheCurriculumAndFindsSupport) {
    const std::string board = run(played(), "board", boardScript(), 5700, {}, "--board");
    ASSERT_EQ(exitCode, 0) << board;
    ASSERT_EQ(query(played(), "select count(*) from GamePlays where status = 'PLAY_ENDED'"), "1") << board;

    // What the report must show, worked out from the answers themselves.
    const std::string skill = query(
        played(), "select s.name from GameLogs l join GamePlaySkills g on l.gamePlaySkillId = g.entityId "
                  "join SkillTypes st on g.skillTypeId = st.entityId join Skills s on st.skillId = s.entityId");
    const std::string accuracy = query(played(), "select sum(result) * 100 / count(*) from GameLogs");
    ASSERT_EQ(query(played(), "select count(distinct gamePlaySkillId) from GameLogs"), "1") << "one skill played";

    const std::string toTheFirstGate = "20 touch 82 62\n";  // the home's reports button
    std::string script = withGatePassed(toTheFirstGate, 100, 110) +
                         "200 touch 549 266\n"  // the report's section of the played skill: its detail
                         "260 touch 492 56\n"   // the "Curriculum" tab
                         "330 touch 356 575\n"  // its master switch: every skill off
                         "400 touch 701 56\n";  // the "Support" tab: a gate of its own
    script = withGatePassed(script, 470, 480) +
             "640 touch 549 438\n"  // "Copy device info"
             "720 touch 92 34\n";   // the back button
    const fs::path walk = root / "walk";
    const std::string out = runAfterThePlay("walk", script, 820, {100, 250, 390, 470, 600, 800});
    ASSERT_EQ(exitCode, 0) << out;

    HostRun::expectScreens(out, {
        {"the home's gate", 100, {"HomeQZ2Story name=\"Home\"", "NumericParentalGateScene"}, {"ParentScene"}},
        {"the report", 250,
         {"ParentScene", "Button name=\"Report\" tag=98770", "Button name=\"Curriculum\" tag=98771",
          "Button name=\"Support\" tag=98772", "file=\"Assets/image/tessavon/report/report_background.png\"",
          "visible file=\"Assets/image/tessavon/report/tab-selected.png\"", "image=\"Assets/image/tessavon/report/back.png\"",
          "ReportParentView name=\"\" tag=98766", "text=\"Report For\"", "text=\"desktop-...\"",
          "text=\"Struggling In\"", "SceneNode name=\"\" tag=19234 pos=(0,0) size=(1002.104,190.78) visible",
          "text=\"" + skill + "\"", "text=\"" + accuracy + "%\""},
         {"NumericParentalGateScene", "HomeQZ2Story"}},
        {"the curriculum, all off", 390,
         {"SkillFilterParentView name=\"\" tag=98766", "text=\"Skills For\"", "text=\"Toggle All Skills\"",
          "ControlSwitch name=\"\" tag=400 pos=(285.653,0) size=(120,60) visible off"},
         {"ReportParentView"}},
        {"the support tab's gate", 470, {"SkillFilterParentView", "NumericParentalGateScene"}},
        {"support", 600,
         {"FeedbackParentView name=\"\" tag=98766", "text=\"Copy device info\"",
          "text=\"For Support, Email us at support@tessavon.com. Copy device details below and include them in "
          "your email\""},
         {"SkillFilterParentView", "NumericParentalGateScene"}},
        {"the home again", 800, {"HomeQZ2Story name=\"Home\""}, {"ParentScene"}},
    });
    // Each touch reached what it was meant for.
    for (const std::string& taken :
         {std::string("frame 200: touch at (549.0, 266.0) on the screen, (549.0, 352.0) in the scene: taken by Button "
                      "name=\"\" tag=19241"),
          std::string("frame 260: touch at (492.0, 56.0) on the screen, (492.0, 562.0) in the scene: taken by Button "
                      "name=\"Curriculum\" tag=98771"),
          std::string("frame 330: touch at (356.0, 575.0) on the screen, (356.0, 43.0) in the scene: taken by "
                      "ControlSwitch name=\"\" tag=400"),
          std::string("frame 400: touch at (701.0, 56.0) on the screen, (701.0, 562.0) in the scene: taken by Button "
                      "name=\"Support\" tag=98772"),
          std::string("frame 640: touch at (549.0, 438.0) on the screen, (549.0, 180.0) in the scene: taken by "
                      "IconWithText name=\"\" tag=10")}) {
        EXPECT_NE(out.find(taken), std::string::npos) << taken << "\n" << out;
    }
    EXPECT_EQ(HostRun::occurrences(out, "ENTERING the scene: BaseParentalGateScene"), 2) << out;
    EXPECT_NE(out.find("nativeAlert showing"), std::string::npos) << "the device details' alert\n" << out;
    // The rating prompt is asked by the home, the area and the home again; its
    // conditions are not met on this data folder.
    EXPECT_EQ(HostRun::occurrences(out, "\"EventName\":\"RatingConditionsNotMet\""), 3) << out;
    // The back button left the area for the home, which was built again.
    const std::size_t back = out.find("EXITING the scene: ParentScene");
    ASSERT_NE(back, std::string::npos) << out;
    EXPECT_LT(out.find("[DesktopHost] frame 640:"), back) << out;
    EXPECT_NE(out.find("ENTERING the scene: HomeQZ2Story", back), std::string::npos) << out;

    // The master switch reached the store: none of the learner's skills is on now.
    EXPECT_NE(query(played(), "select count(*) from StudentSkillSummaries where isEnabled = 1"), "0");
    EXPECT_EQ(query(walk, "select count(*) from StudentSkillSummaries where isEnabled = 1"), "0");
    EXPECT_EQ(HostRun::missingAssetLines(board), "");
    EXPECT_EQ(HostRun::missingAssetLines(out), "");
}

}  // namespace
