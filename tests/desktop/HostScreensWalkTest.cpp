// The navigation screens walked by touch through the desktop host, from a
// fresh data folder, on the shipped assets: a learner made in the learner
// choice, the parental gate passed to the privacy page and back, the settings
// panel's switches, a locked planet's pop-up, a learner deleted behind the
// gate, the back key over a gate, the pause menu after the app went to the
// background, a board to its result. Every run must find every picture,
// frame, animation and sound it asks for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "HostRun.h"
#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"

namespace fs = std::filesystem;

namespace {

// A fresh data folder opens on the review of grade and skills of the learner
// the home makes; its "Go!" starts the story's first video, which the back
// key leaves for the home.
const std::string kPastTheNewLearnersReview = "20 touch 1007 41\n40 key 6\n";

class HostScreensWalk : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');  // a parameterised case's name
        root = fs::temp_directory_path() / ("q2-host-screens-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // The host on a data folder of its own name, the script given, the trees
    // printed after the frames given.
    std::string run(const std::string& folder, const std::string& script, long frames,
                    const std::vector<long>& treeFrames, const std::string& more = "") {
        const fs::path file = root / (folder + ".txt");
        std::ofstream(file) << script;
        return HostRun::run("--data " + (root / folder).string() + " --seed 11 --script " + file.string() +
                                " --frames " + std::to_string(frames) + HostRun::dumpTreesAt(treeFrames) + " " + more,
                            &exitCode);
    }

    // The script to the gate, then its keys (read from a first run to the gate).
    std::string withGatePassed(const std::string& folder, const std::string& toTheGate, long gateFrame,
                               long firstKeyFrame) {
        const auto probe = [&](const std::string& script, long frames, long treeFrame) {
            return run(folder + "-probe", script, frames, {treeFrame});
        };
        return HostRun::withGatePassed(probe, toTheGate, gateFrame, firstKeyFrame);
    }

    std::string query(const std::string& folder, const std::string& sql) const {
        return SqlDatabase::open((root / folder / "tessavon-db.sqlite").string()).prepare(sql).readText().value_or("?");
    }
    std::string setting(const std::string& folder, const std::string& key) const {
        return SqlDatabase::open((root / folder / "settings.sqlite").string())
            .prepare("select value from settings where key = '" + key + "'")
            .readText()
            .value_or("?");
    }

    fs::path root;
    int exitCode = -1;
};

TEST_F(HostScreensWalk, ALearnerMadeByTouchTheGateToThePrivacyPageTheSettingsAndALockedPlanet) {
    const std::string toTheGate =
        kPastTheNewLearnersReview +
        "60 touch 988 62\n"    // the home's learner button: the learner choice
        "120 touch 549 530\n"  // its "New" button: the add pop-up
        "180 type Mia\n"       // the keyboard opened on the name field
        "200 touch 998 150\n"  // "Go!"
        "240 touch 1007 41\n"  // the new learner's review of grade and skills: "Go!" to the story
        "270 key 6\n"          // the story's first video left for the home
        "330 touch 988 594\n";  // the home's privacy link: the gate
    const std::string script = withGatePassed("walk", toTheGate, 400, 420) +
                               "560 touch 41 31\n"     // the privacy page's back button
                               "660 touch 988 508\n"   // the home's settings button
                               "740 touch 220 257\n"   // music off
                               "770 touch 549 257\n"   // sound off
                               "820 touch 989 62\n"    // the panel's exit
                               "920 touch 549 371\n"   // play: the story's first video
                               "1070 touch 934 587\n"  // its skip link: the planets map
                               "1270 touch 1050 309\n"  // the Magic world's video, not started yet
                               "1340 touch 549 580\n";  // beside the pop-up
    const std::string out = run("walk", script, 1420, {150, 230, 300, 400, 540, 640, 720, 800, 900, 1250, 1320, 1400});
    ASSERT_EQ(exitCode, 0) << out;

    HostRun::expectScreens(out, {
        {"the add pop-up", 150,
         {"SelectUserLayer", "text=\"Add New Learner\"", "file=\"Assets/image/tessavon/layermask.png\"",
          "frame=\"turquoise_blue.webp\"", "text=\"Go!\"", "title=\"Grade 1\"", "CustomUIEditBox"}},
        {"the new learner's review", 230,
         {"SkillFilterScene", "text=\"Review Grade and Skills For Mia\"", "ControlSwitch name=\"\" tag=400"}},
        {"the home with the new learner", 300,
         {"HomeQZ2Story name=\"Home\"", "text=\"Welcome Mia\"", "skeleton=\"tiktok_home/tiktok_home.json\"",
          "skeleton=\"rivuzidi_home/rivuzidi_home.json\""}},
        {"the gate", 400,
         {"NumericParentalGateScene", "text=\"Grown-Ups Only!\"", "numbers/X.png", "numbers/11.png"}},
        {"the privacy page", 540, {"PrivacyPolicyLayer", "Button name=\"\" tag=1004"}, {"NumericParentalGateScene"}},
        {"the home again", 640, {"HomeQZ2Story name=\"Home\"", "text=\"Welcome Mia\""}, {"PrivacyPolicyLayer"}},
        {"the settings panel", 720,
         {"SettingLayer", "ButtonsPanelScene", "image=\"music.png\"", "image=\"sound.png\"", "image=\"exit.png\"",
          "text=\"Music\"", "text=\"Sound\""}},
        {"the switches off", 800,
         {"visible frame=\"music off.png\"", "visible frame=\"sound off.png\""},
         {"hidden frame=\"music off.png\"", "hidden frame=\"sound off.png\""}},
        {"the home after the panel", 900, {"HomeQZ2Story name=\"Home\""}, {"ButtonsPanelScene"}},
        {"the planets map", 1250, {"PlanetsLayer", "monster-planet.png", "magic-planet.png"}, {"UICustom::Popup"}},
        {"the locked world's pop-up", 1320,
         {"UICustom::Popup", "file=\"ui-assets/popup/popUpBase.png\"", "text=\"Magic World\"",
          "text=\"Complete previous worlds first\""}},
        {"the pop-up closed", 1400, {"PlanetsLayer"}, {"UICustom::Popup"}},
    });
    // Each touch reached what it was meant for.
    for (const std::string& taken :
         {std::string("frame 120: touch at (549.0, 530.0) on the screen, (549.0, 88.0) in the scene: taken by "
                      "IconWithText name=\"\" tag=91"),
          std::string("frame 200: touch at (998.0, 150.0) on the screen, (998.0, 468.0) in the scene: taken by "
                      "IconWithText name=\"\" tag=999"),
          std::string("frame 560: touch at (41.0, 31.0) on the screen, (41.0, 587.0) in the scene: taken by Button "
                      "name=\"\" tag=1004"),
          std::string("frame 740: touch at (220.0, 257.0) on the screen, (220.0, 361.0) in the scene: taken by "
                      "Button name=\"\" tag=1005"),
          std::string("frame 1340: touch at (549.0, 580.0) on the screen, (549.0, 38.0) in the scene: taken by "
                      "UICustom::Popup")}) {
        EXPECT_NE(out.find(taken), std::string::npos) << taken << "\n" << out;
    }
    EXPECT_NE(out.find("typed M*** (3) into CustomUIEditBox"), std::string::npos) << out;
    EXPECT_NE(out.find("OpenLockedPlanetClicked"), std::string::npos) << out;

    EXPECT_EQ(query("walk", "select group_concat(login, ',') from (select login from Students order by entityId)"),
              "learner,Mia");
    EXPECT_EQ(query("walk", "select g.code from Students s join Grades g on g.entityId = s.gradeId "
                            "where s.login = 'Mia'"),
              "KG");
    EXPECT_EQ(setting("walk", "audio_music_status"), "false");
    EXPECT_EQ(setting("walk", "audio_sound_status"), "false");
    EXPECT_EQ(HostRun::missingAssetLines(out), "");
}

// The one learner deleted behind the gate: the add pop-up opens, and its
// back button still leads home, which makes a learner again.
TEST_F(HostScreensWalk, AGrownUpDeletesTheOnlyLearnerAndGoesBack) {
    const std::string toTheGate =
        kPastTheNewLearnersReview +
        "60 touch 988 62\n"     // the learner choice, with the home's default learner
        "120 touch 206 327\n";  // that learner's delete button: the gate
    const std::string script = withGatePassed("delete", toTheGate, 200, 220) + "400 touch 41 36\n";
    const std::string out = run("delete", script, 520, {200, 380, 500});
    ASSERT_EQ(exitCode, 0) << out;
    HostRun::expectScreens(out, {
        {"the learner with its delete button", 200,
         {"NumericParentalGateScene", "file=\"Assets/image/tessavon/allWorlds/button/close.png\""}},
        {"no learner left", 380, {"text=\"Add New Learner\"", "Button name=\"\" tag=1004"}, {"CustomUIButton"}},
        // The home, left without a learner, makes one again and shows its review.
        {"the home's new learner's review", 500,
         {"SkillFilterScene", "text=\"Review Grade and Skills For learner\""}, {"SelectUserLayer"}},
    });
    EXPECT_NE(out.find("frame 400: touch at (41.0, 36.0) on the screen, (41.0, 582.0) in the scene: taken by Button "
                       "name=\"\" tag=1004"),
              std::string::npos)
        << out;
    EXPECT_EQ(HostRun::missingAssetLines(out), "");
}

// The back key over the gate closes the gate only; the next one leaves the app.
TEST_F(HostScreensWalk, TheBackKeyClosesTheGateAndStaysHome) {
    const std::string out =
        run("back", kPastTheNewLearnersReview + "60 touch 988 594\n120 key 6\n240 key 6\n", 300, {100, 200});
    ASSERT_EQ(exitCode, 0) << out;
    HostRun::expectScreens(out, {
        {"the gate", 100, {"NumericParentalGateScene"}},
        {"the home", 200, {"HomeQZ2Story name=\"Home\""}, {"NumericParentalGateScene"}},
    });
    EXPECT_EQ(HostRun::occurrences(out, "Back key at home: handing over to the launcher"), 1) << out;
    EXPECT_LT(out.find("EXITING the scene: BaseParentalGateScene"),
              out.find("Back key at home: handing over to the launcher"))
        << out;
    EXPECT_EQ(HostRun::missingAssetLines(out), "");
}

// A board paused by the app going away shows its menu, resumes from it and
// is played until its time runs out and the result shows.
TEST_F(HostScreensWalk, ABoardPausedInTheBackgroundResumesFromItsMenuAndEnds) {
    std::string script = "300 background\n360 foreground\n420 touch 549 206\n";
    long frame = 500;
    for (int round = 0; round < 2; ++round) {
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 6; ++column, frame += 110) {
                script += std::to_string(frame) + " cell " + std::to_string(column) + " " + std::to_string(row) + "\n";
            }
        }
    }
    const std::string out = run("board", script, 7000, {400, 480, 6900}, "--board");
    ASSERT_EQ(exitCode, 0) << out;
    HostRun::expectScreens(out, {
        {"the pause menu", 400,
         {"ButtonsPanelScene name=\"PauseMenu\"", "image=\"play.png\"", "image=\"restart.png\"", "image=\"exit.png\"",
          "image=\"music.png\"", "image=\"sound.png\"", "text=\"Resume\""}},
        {"the board again", 480,
         {"PindroScene", "image=\"pause.png\"", "image=\"settings.png\"", "frame=\"counter-candy-blue.png\""},
         {"PauseMenu"}},
        {"the result", 6900,
         {"MultiPlayerResultLayer", "file=\"Assets/image/tessavon/allWorlds/backgrounds/ResultBackground.png\"",
          "frame=\"exit.png\"", "frame=\"restart.png\"", "text=\"Replay\""}},
    });
    EXPECT_NE(out.find("frame 420: touch at (549.0, 206.0) on the screen, (549.0, 412.0) in the scene: taken by Button "
                       "name=\"\" tag=1002"),
              std::string::npos)
        << out;
    EXPECT_EQ(HostRun::occurrences(out, ": game over, reason 0;"), 1) << "the time ran out\n" << out;
    EXPECT_EQ(HostRun::missingAssetLines(out), "");
}

// A level whose file is gone: its loading screen goes back to the world map,
// whose markers still take touches.
TEST_F(HostScreensWalk, ALevelThatCannotBeBuiltGoesBackToTheMap) {
    const fs::path assets = root / "assets";
    fs::copy(Q2_ASSETS_DIR, assets, fs::copy_options::recursive);
    fs::remove(assets / "flat-levels" / "TikTokLevel.json");
    const fs::path script = root / "map.txt";
    std::ofstream(script) << "150 touch 1007 41\n"    // the new learner's review's "Go!": the story's first video
                             "300 touch 934 587\n"    // its skip link
                             "500 touch 549 309\n"    // the Monster planet: the world map
                             "700 touch 112 198\n"    // the first level's marker
                             "1100 touch 112 198\n";  // and again
    const std::string out =
        HostRun::runIn(root.string(), "--assets " + assets.string() + " --data " + (root / "data").string() +
                                          " --seed 7 --script " + script.string() +
                                          " --frames 1300 --dump-tree-at 1000,1299",
                       &exitCode);
    ASSERT_EQ(exitCode, 0) << out;
    EXPECT_EQ(HostRun::occurrences(out, "The level TikTokLevel could not be built: going back"), 2) << out;
    for (long frame : {1000L, 1299L}) {
        const std::string tree = HostRun::treeAt(out, frame);
        EXPECT_NE(tree.find("MapScene name=\"TikTokLevel\""), std::string::npos) << frame << "\n" << tree;
        EXPECT_EQ(tree.find("LoadingScene"), std::string::npos) << frame << "\n" << tree;
    }
}

// Every level of the story opened and walked about by taps for a minute:
// its characters, their powers and the board find what they ask for.
class HostLevelWalks : public HostScreensWalk, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostLevelWalks, FindEveryPictureAnimationAndSound) {
    std::mt19937 random(4);
    std::uniform_int_distribution<int> x(100, 1000), y(100, 550);
    std::string script;
    for (long frame = 300; frame < 4000; frame += 60) {
        script += std::to_string(frame) + " touch " + std::to_string(x(random)) + " " + std::to_string(y(random)) + "\n";
    }
    const std::string out = run("level", script, 4000, {}, std::string("--level ") + GetParam());
    ASSERT_EQ(exitCode, 0) << out;
    EXPECT_NE(out.find(std::string("level ") + GetParam() + " started"), std::string::npos) << out;
    EXPECT_EQ(HostRun::missingAssetLines(out), "");
}

INSTANTIATE_TEST_SUITE_P(Story, HostLevelWalks,
                         ::testing::Values("TikTokLevel", "DozorevuLevel", "RivuzidiLevel", "VidavirLevel",
                                           "SecretsRevealedLevel", "RodaruvLevel", "HypnoLevel", "DarkagonLevel",
                                           "DarkFlyLevel", "PlatosLevel", "RazurozadLevel", "PyromancerLevel",
                                           "PartyFigLevel", "SnagonLevel", "FireBossLevel", "DarkBlobLevel",
                                           "FireFlyLevel", "GeckoLevel", "DJBoothLevel", "LightBossLevel"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
