// The multiplayer edition walked by touch through the desktop host, from a
// fresh data folder, on the shipped assets: its launch opens the multiplayer
// home (over the default learner's review), whose icons start a board
// against the computer and a split screen with an opponent made in the
// opponent choice; its reports icon opens the parents' area only past the
// gate, and the area's back button goes home.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostRun.h"

namespace fs = std::filesystem;

namespace {

using HostRun::occurrences;

// "Go!" on the default learner's review, which the fresh home shows over itself.
const std::string kPastTheReview = "20 touch 1007 41\n";
// Begins with a space because run() appends it straight after the tree options. The phone case
// passes the same package without "--device tablet", so the device is the one difference between
// the two launches.
const char* const kTablet = " --package com.tessavon.quazzle_2_mp --device tablet";

// Fixture whose runs each get a data folder and a script file of their own under root. A test
// picks a new folder name for each launch that must begin as a first launch; reusing a name would
// start from the data the earlier run left, and the review that kPastTheReview taps away is
// expected on a fresh folder.
class HostMultiplayerHome : public ::testing::Test {
protected:
    // The process id and the test name keep tests running at the same time out of each other's
    // folders. The folder is removed before it is made, since a run that was killed leaves its own
    // behind and a process id can come round again.
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterized test's name holds '/', which would make a nested path here.
        std::replace(name.begin(), name.end(), '/', '-');
        root = fs::temp_directory_path() / ("q2-host-mphome-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    std::string writeScript(const std::string& name, const std::string& script) const {
        const fs::path file = root / (name + ".txt");
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before the host is given its path.
        std::ofstream(file) << script;
        return file.string();
    }

    // Runs the host once, `folder` naming both the data folder and the script file, and returns
    // its output. Each call overwrites exitCode, so a test checks it before the next run.
    std::string run(const std::string& folder, const std::string& script, long frames,
                    const std::vector<long>& treeFrames, const std::string& device = kTablet) {
        // The seed is fixed so that a probe and the run after it draw the same numbers; the gate's
        // keys read from the one would not fit the other otherwise.
        return HostRun::run("--data " + (root / folder).string() + " --seed 11 --script " +
                                writeScript(folder, script) + " --frames " + std::to_string(frames) +
                                HostRun::dumpTreesAt(treeFrames) + device,
                            &exitCode);
    }

    // The script to the gate, then its keys (read from a first run to the gate).
    std::string withGatePassed(const std::string& folder, const std::string& toTheGate, long gateFrame,
                               long firstKeyFrame) {
        // The probe works in a folder of its own, "reports-probe" for "reports", so the real run
        // still starts from a fresh one and meets the same review and gate at the same frames.
        const auto probe = [&](const std::string& script, long frames, long treeFrame) {
            return run(folder + "-probe", script, frames, {treeFrame});
        };
        return HostRun::withGatePassed(probe, toTheGate, gateFrame, firstKeyFrame);
    }

    fs::path root;
    // Exit code of the latest run, probes included; -1 until a run has set it.
    int exitCode = -1;
};

TEST_F(HostMultiplayerHome, TheLaunchOpensTheMultiplayerHomeWithItsIconsOnATabletAndAPhone) {
    const std::string tablet = run("tablet", kPastTheReview, 120, {10, 100});
    ASSERT_EQ(exitCode, 0) << tablet;
    // Frame 10 comes before the touch at frame 20 and shows the review, frame 100 comes after it
    // and shows the home. A frame checked here must also be in the list given to run(), or its
    // tree is not printed.
    HostRun::expectScreens(tablet, {
        {"the default learner's review over the home", 10,
         {"SkillFilterStudentLoginView", "text=\"Review Grade and Skills For learner\"", "text=\"Go!\""},
         {"HomeQZ2Story"}},
        {"the multiplayer home", 100,
         {"HomeMultiplayer name=\"Home\" tag=8888", "file=\"Assets/image/tessavon/login/backgrounds/home_bg.png\"",
          "text=\"Welcome learner\"", "frame=\"switch_user.png\"", "frame=\"reports.png\"", "frame=\"settings.png\"",
          "text=\"Privacy Policy\"", "skeleton=\"doze/doze.json\"", "skeleton=\"zodoz/zodoz.json\"",
          "skeleton=\"MPHomeScreenPeelingAnimation/MPHomeScreenPeelingAnimation.json\"",
          "IconWithText name=\"\" tag=5553 pos=(366.222,370.8)", "text=\"Vs Computer\"",
          "IconWithText name=\"\" tag=5562 pos=(732.444,370.8)", "text=\"Split Screen\"", "Sun name="},
         {"HomeQZ2Story", "SkillFilterStudentLoginView"}},
    });
    EXPECT_EQ(occurrences(tablet, "Added default user - learner!"), 1) << tablet;
    EXPECT_NE(tablet.find("[Analytics] start {\"App\":\"Quazzle 2 Multiplayer\""), std::string::npos);

    // A phone has no split screen: its one icon stands in the middle.
    const std::string phone = run("phone", kPastTheReview, 120, {100}, " --package com.tessavon.quazzle_2_mp");
    ASSERT_EQ(exitCode, 0) << phone;
    // 549.333 is midway between the tablet's two icons at 366.222 and 732.444, at the same height.
    HostRun::expectScreens(phone, {{"the phone's home", 100,
                                    {"HomeMultiplayer name=\"Home\"", "IconWithText name=\"\" tag=5553 pos=(549.333,370.8)"},
                                    {"tag=5562", "text=\"Split Screen\""}}});
    EXPECT_EQ(HostRun::missingAssetLines(tablet + phone), "");
}

TEST_F(HostMultiplayerHome, TheSettingsPanelGoesBackHomeAndTheLearnerIconOpensTheLearnerChoice) {
    // The panel's exit and the learner icon lie at almost the same spot, so the tree at frame 260,
    // between the two touches, is what shows that the first one closed the panel and did no more.
    const std::string script = kPastTheReview +
                               "100 touch 988 542\n"  // the settings icon, over the privacy link
                               "200 touch 989 62\n"   // the panel's exit
                               "300 touch 988 62\n";  // the learner icon
    const std::string out = run("settings", script, 400, {160, 260, 380});
    ASSERT_EQ(exitCode, 0) << out;
    HostRun::expectScreens(out, {
        {"the settings panel", 160,
         {"ButtonsPanelScene name=\"\" tag=9000", "text=\"Music\"", "text=\"Sound\"", "image=\"exit.png\""},
         {"HomeMultiplayer"}},
        {"the home after the panel", 260, {"HomeMultiplayer name=\"Home\"", "text=\"Welcome learner\""},
         {"ButtonsPanelScene"}},
        {"the learner choice", 380, {"SelectUserLayer", "text=\"Change Learner\"", "text=\"learner\""},
         {"HomeMultiplayer"}},
    });
    EXPECT_EQ(HostRun::missingAssetLines(out), "");
}

TEST_F(HostMultiplayerHome, VsComputerStartsABoardAgainstTheComputer) {
    const std::string out = run("computer", kPastTheReview + "100 touch 366 247\n", 400, {300});
    ASSERT_EQ(exitCode, 0) << out;
    // Script touches count y down from the top, the scene counts it up from the bottom: with a
    // height of 618, 247 becomes 618 - 247 = 371, on the icon at 370.8.
    EXPECT_NE(out.find("frame 100: touch at (366.0, 247.0) on the screen, (366.0, 371.0) in the scene: taken by "
                       "IconWithText name=\"\" tag=5553"),
              std::string::npos)
        << out;
    // Tag 1001 belongs to the second board of a split screen, so its absence tells this match from
    // that one.
    HostRun::expectScreens(out, {{"the board", 300, {"Scene name=\"PindroSceneParent\"", "PindroScene"},
                                  {"HomeMultiplayer", "PindroScene name=\"PindroScene\" tag=1001"}}});
    EXPECT_EQ(HostRun::missingAssetLines(out), "");
}

TEST_F(HostMultiplayerHome, SplitScreenStartsAMatchAgainstAnOpponentMadeByTouch) {
    // The order matters: the name is typed while the add pop-up is open, and "Go!" comes after it.
    // The cells wait until frame 600, well after the tree at 400 has shown both halves; "cell"
    // plays on the first half and "cell-right" on the right one.
    const std::string script = kPastTheReview +
                               "100 touch 732 247\n"  // "Split Screen": the opponent choice
                               "170 type Ben\n"       // its add pop-up, open with nobody else to choose
                               "190 touch 998 150\n"  // "Go!": the opponent made and chosen
                               "600 cell 0 0\n"
                               "630 cell-right 5 5\n";
    const std::string out = run("split", script, 700, {150, 400});
    ASSERT_EQ(exitCode, 0) << out;
    HostRun::expectScreens(out, {
        {"the opponent choice", 150, {"SelectUserLayer", "text=\"Choose Opponent\"", "text=\"Add New Learner\""}},
        {"the two halves", 400,
         {"Scene name=\"PindroSceneParent\"", "PindroScene name=\"PindroScene\" tag=1000",
          "PindroScene name=\"PindroScene\" tag=1001", "text=\"learner\"", "text=\"Ben\""},
         {"SelectUserLayer", "HomeMultiplayer"}},
    });
    EXPECT_EQ(occurrences(out, ": match begun: player 1, 6 rows"), 1) << out;
    EXPECT_EQ(occurrences(out, ": right half: match begun: player 2, 6 rows"), 1) << out;
    // Counts both halves, as the right half's lines end in the same words after their "right half"
    // mark.
    EXPECT_EQ(occurrences(out, ": play started"), 2) << out;
    // Just the start of the line is matched: the touch has to give an answer on its half, right or
    // wrong.
    EXPECT_NE(out.find("frame 600: answer \""), std::string::npos) << out;
    EXPECT_NE(out.find("frame 630: right half: answer \""), std::string::npos) << out;
    // The log masks what was typed, keeping the first letter and the length: "Ben" becomes B***
    // (3).
    EXPECT_NE(out.find("frame 170: typed B*** (3) into CustomUIEditBox"), std::string::npos) << out;
    EXPECT_EQ(HostRun::missingAssetLines(out), "");
}

TEST_F(HostMultiplayerHome, ReportsOpenTheParentsAreaOnlyPastTheGateAndItsBackButtonGoesHome) {
    const std::string toTheGate = kPastTheReview + "100 touch 59 62\n";  // the reports icon: the gate
    // The gate is read at frame 150 and its keys start at 160; the back button's touch at 400
    // leaves room for the keys and for the tree of the area at 300.
    const std::string passed = withGatePassed("reports", toTheGate, 150, 160) + "400 touch 92 34\n";
    const std::string out = run("reports", passed, 500, {150, 300, 480});
    ASSERT_EQ(exitCode, 0) << out;
    HostRun::expectScreens(out, {
        {"the gate", 150, {"HomeMultiplayer name=\"Home\"", "NumericParentalGateScene", "text=\"Grown-Ups Only!\""},
         {"ParentScene"}},
        {"the parents' area", 300, {"ParentScene", "Button name=\"Report\" tag=98770", "text=\"Report For\""},
         {"NumericParentalGateScene", "HomeMultiplayer"}},
        {"the home again", 480, {"HomeMultiplayer name=\"Home\"", "text=\"Welcome learner\""}, {"ParentScene"}},
    });
    EXPECT_EQ(occurrences(out, "\"EventName\":\"Parent Section Opened\""), 1) << out;

    // The gate's X gives the home back and opens nothing.
    const std::string closed = run("closed", toTheGate + "200 touch 818 37\n", 300, {150, 280});
    // This script has no keys, so the gate is still up when its X is touched at frame 200.
    ASSERT_EQ(exitCode, 0) << closed;
    HostRun::expectScreens(closed, {{"the home, the gate closed", 280, {"HomeMultiplayer name=\"Home\""},
                                     {"NumericParentalGateScene", "ParentScene"}}});
    EXPECT_EQ(HostRun::missingAssetLines(out + closed), "");
}

}  // namespace
