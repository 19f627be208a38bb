// The game the host is asked for lies over the home the launch showed, as a
// home's button pushes it on a device: what the game leads to takes its
// place, and leaving that goes home, never back to the emptied game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HostLevelPlayer.h"
#include "HostRun.h"

namespace fs = std::filesystem;

namespace {

// The first level won by touch leads, after its result, to the story's first
// board; that board paused and left goes home.
TEST(HostGameOverTheHome, TheBoardAWonLevelLeadsToIsLeftForTheHome) {
    const fs::path root = fs::temp_directory_path() / ("q2-host-over-home-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const HostLevelPlay play = HostLevelPlayer::play("TikTokLevel", 1, (root / "data").string(), 12000);
    ASSERT_TRUE(play.ended) << play.failure;
    ASSERT_EQ(play.endReason, 2) << "won";

    // The story's board shows about 8 s after the win; then pause and Exit.
    const long paused = play.endFrame + 780;
    std::ofstream script(root / "touches.txt");
    for (const std::string& line : play.touches) script << line << "\n";
    script << paused << " touch 66 72\n" << paused + 60 << " touch 914 172\n";
    script.close();
    fs::remove_all(root / "replay");
    fs::copy(root / "data-first-launch", root / "replay", fs::copy_options::recursive);
    int exitCode = -1;
    const std::string out = HostRun::run("--level TikTokLevel --seed 1 --data " + (root / "replay").string() +
                                             " --script " + (root / "touches.txt").string() + " --frames " +
                                             std::to_string(paused + 240) +
                                             HostRun::dumpTreesAt({paused - 1, paused + 239}),
                                         &exitCode);
    ASSERT_EQ(exitCode, 0) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    HostRun::expectScreens(out, {{"the story's board after the level", paused - 1, {"controlsLayer"}, {"GameLevel"}},
                                 {"the home once it is left", paused + 239, {"name=\"Home\""},
                                  {"PindroScene", "GameLevel", "DefaultResultLayer", "PauseMenu"}}});
    fs::remove_all(root);
}

}  // namespace
