// A child's random touches through the desktop host, from a fresh data
// folder, on the solo board, a designed level, the home, the parents' area,
// the split screen and the multiplayer edition's home: taps anywhere, on the
// pause buttons and near the pause menu's buttons, and the app sent to the
// background and back (on the last two also both halves' cells and the back
// key). Whatever is
// touched, the host must end its frames with exit code 0 and, in the
// sanitized build, without a sanitizer's report. Each place and seed is a
// case of its own, so that ctest runs them side by side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "HostRun.h"

namespace fs = std::filesystem;

namespace {

// The sanitized host runs about ten times slower: fewer seeds there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr long kFrames = 2500;
constexpr long kLastTouchFrame = 2400;

// Screen points (from the top left of the 1098.667 x 618 phone screen).
struct Point {
    int x;
    int y;
};
const std::vector<Point> kPauseButton = {{66, 72}};
// Where the pause menu puts Restart, Exit, Sound, Resume's label, Resume and Music.
const std::vector<Point> kPauseMenuButtons = {{224, 189}, {914, 172}, {872, 414}, {549, 300}, {549, 189}, {224, 414}};
// The split screen's halves turned to their players: the left and the right
// pause button, and the shared menu's Restart, Resume, Exit, Music and Sound.
const std::vector<Point> kSplitPauseButtons = {{505, 70}, {595, 565}};
const std::vector<Point> kSplitPauseMenuButtons = {{226, 206}, {549, 206}, {872, 206}, {549, 412}, {872, 412}};
// On the multiplayer home the pause button's place is the reports icon's,
// which opens the parental gate: its X shares their third. The home's "Vs
// Computer", "Split Screen", learner, settings and privacy icons share the
// pause menu's.
const std::vector<Point> kPauseButtonAndGatesX = {{66, 72}, {817, 37}};
const std::vector<Point> kMultiplayerHomeAndPauseMenuButtons = {
    {366, 247}, {732, 247}, {988, 62},  {988, 511}, {988, 595},
    {224, 189}, {914, 172}, {872, 414}, {549, 300}, {549, 189}, {224, 414}};

// What the random touches aim at, and the events besides touches.
struct Touches {
    const std::vector<Point>* pauseButtons;
    const std::vector<Point>* menuButtons;
    bool cellsAndBackKey;  // both halves' cells and the back key too
};
const Touches kOnABoard = {&kPauseButton, &kPauseMenuButtons, false};

// A child's touches from `first` to the last touch frame: a third on a
// pause button, a third within 15 points of a pause menu's button, a third
// anywhere on the screen, now and then the app sent to the background and
// brought back (and with `cellsAndBackKey` a cell of either half or the
// back key in one event of ten).
std::string randomTouches(unsigned seed, long first, const Touches& aims) {
    std::mt19937 random(seed);
    const auto below = [&random](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
    // No draw for a single button: the boards' cases keep their touches.
    const auto pick = [&below](const std::vector<Point>& points) {
        return points.size() == 1 ? points[0] : points[static_cast<std::size_t>(below(static_cast<int>(points.size())))];
    };
    std::string script;
    const auto line = [&script](long frame, const std::string& event) {
        script += std::to_string(frame) + " " + event + "\n";
    };
    for (long frame = first; frame < kLastTouchFrame; frame += 20 + below(60)) {
        if (aims.cellsAndBackKey && below(10) == 0) {
            const int kind = below(3);
            if (kind == 0) {
                line(frame, "key 6");
            } else {
                line(frame, std::string(kind == 1 ? "cell " : "cell-right ") + std::to_string(below(6)) + " " +
                                std::to_string(below(4)));
            }
            continue;
        }
        const int kind = below(100);
        if (kind < 4) {
            line(frame, "background");
            frame += 10 + below(30);
            line(frame, "foreground");
        } else if (kind < 36) {
            const Point button = pick(*aims.pauseButtons);
            line(frame, "touch " + std::to_string(button.x) + " " + std::to_string(button.y));
        } else if (kind < 68) {
            const Point near = pick(*aims.menuButtons);
            const int x = near.x + below(30) - 15;
            const int y = near.y + below(30) - 15;
            line(frame, "touch " + std::to_string(x) + " " + std::to_string(y));
        } else {
            line(frame, "touch " + std::to_string(below(1098)) + " " + std::to_string(below(618)));
        }
    }
    return script;
}

// A fresh data folder opens on the review of the learner the home makes;
// its "Go!" starts the story's first video, which the back key leaves.
const std::string kPastTheNewLearnersReview = "20 touch 1007 41\n40 key 6\n";

// Where the touches play: the host's options, the script that reaches the
// place (the parental gate's keys added when `gateFrame` is set), the frame
// the random touches start from, what the tree shows there, what the touches
// aim at, and whether a few seeds do (the places whose every button leads
// to the others' screens).
struct Place {
    const char* name;
    const char* options;
    std::string toThePlace;
    long gateFrame;
    long firstTouchFrame;
    const char* shown;
    Touches aims;
    bool fewerSeeds;
};

const Place kPlaces[] = {
    {"Board", "--board", "", 0, 200, "PindroScene", kOnABoard, false},
    {"Level", "--level TikTokLevel", "", 0, 200, "GameLevel name=\"TikTokLevel\"", kOnABoard, false},
    {"Home", "", kPastTheNewLearnersReview, 0, 60, "HomeQZ2Story name=\"Home\"", kOnABoard, false},
    // The home's reports button, behind the gate.
    {"ParentsArea", "", kPastTheNewLearnersReview + "100 touch 82 62\n", 170, 300, "ParentScene", kOnABoard, false},
    // The host chooses the opponent; the pause menu's restart asks again.
    {"SplitScreen", "--split-screen ben", "", 0, 100, "PindroSceneParent",
     {&kSplitPauseButtons, &kSplitPauseMenuButtons, true}, true},
    // Past the review, on a tablet: both modes' icons.
    {"MultiplayerHome", "--package com.tessavon.quazzle_2_mp --device tablet", "20 touch 1007 41\n", 0, 60,
     "HomeMultiplayer name=\"Home\"", {&kPauseButtonAndGatesX, &kMultiplayerHomeAndPauseMenuButtons, true}, true},
};

struct Case {
    const Place* place;
    unsigned seed;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.place->name << " seed " << c.seed; }

std::vector<Case> cases() {
    const std::vector<unsigned> seeds = kSanitized ? std::vector<unsigned>{1, 6, 10}
                                                   : std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<unsigned> fewerSeeds = kSanitized ? std::vector<unsigned>{1, 6}
                                                        : std::vector<unsigned>{1, 2, 3, 4};
    std::vector<Case> all;
    for (const Place& place : kPlaces) {
        for (unsigned seed : place.fewerSeeds ? fewerSeeds : seeds) all.push_back({&place, seed});
    }
    return all;
}

// What a crash, a sanitizer or a frame that let an exception escape leaves in the output.
const char* const kFaultSigns[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                                   "[FrameGuard]"};

void expectNoFault(const std::string& output) {
    for (const char* sign : kFaultSigns) {
        const std::size_t at = output.find(sign);
        EXPECT_EQ(at, std::string::npos) << sign << "\n" << output.substr(at == std::string::npos ? 0 : at, 4000);
    }
}

// A fresh data folder of the test's own name.
fs::path freshRoot() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) c = c == '/' ? '-' : c;
    const fs::path root = fs::temp_directory_path() /
                          ("q2-host-random-touches-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(root);
    fs::create_directories(root);
    return root;
}

// The touches that found a freed layer behind a pause menu: a board paused
// and restarted, the new board paused and left, then a touch where the first
// menu's Sound button was. The restart puts the new board in place of the
// first one's scene, so leaving it goes home; no emptied board or old menu
// is left to come back to.
TEST(HostPauseMenuOfARestartedBoard, LeavingTheNewBoardGoesHomeWithoutAFault) {
    const fs::path root = freshRoot();
    std::ofstream(root / "touches.txt") << "600 touch 66 72\n"     // pause
                                           "660 touch 224 189\n"   // restart
                                           "900 touch 66 72\n"     // pause the new board
                                           "960 touch 914 172\n"   // exit
                                           "1100 touch 872 414\n";  // where the first menu's Sound was
    int exitCode = -1;
    const std::string out = HostRun::run("--board --seed 2 --frames 1400 --data " + (root / "data").string() +
                                             " --script " + (root / "touches.txt").string() +
                                             HostRun::dumpTreesAt({1000, 1399}),
                                         &exitCode);
    EXPECT_EQ(exitCode, 0) << out.substr(out.size() > 6000 ? out.size() - 6000 : 0);
    expectNoFault(out);
    HostRun::expectScreens(out, {{"the home after the new board is left", 1000, {"name=\"Home\""},
                                  {"PauseMenu", "PindroScene"}},
                                 {"the home after the touch", 1399, {"name=\"Home\""}, {"PauseMenu"}}});
    fs::remove_all(root);
}

class HostRandomTouches : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { root_ = freshRoot(); }
    void TearDown() override { fs::remove_all(root_); }

    // The host on a fresh data folder of that name.
    std::string run(const std::string& folder, const std::string& script, long frames, long treeFrame,
                    int* exitCode) {
        const fs::path file = root_ / (folder + ".txt");
        std::ofstream(file) << script;
        const Case& c = GetParam();
        return HostRun::run(std::string(c.place->options) + " --data " + (root_ / folder).string() + " --seed " +
                                std::to_string(c.seed) + " --script " + file.string() + " --frames " +
                                std::to_string(frames) + HostRun::dumpTreesAt({treeFrame}),
                            exitCode);
    }

    fs::path root_;
};

TEST_P(HostRandomTouches, NoTouchCrashesTheHost) {
    const Place& place = *GetParam().place;
    std::string script = place.toThePlace;
    if (place.gateFrame > 0) {
        const auto probe = [&](const std::string& toTheGate, long frames, long treeFrame) {
            int probeExit = -1;
            return run("probe", toTheGate, frames, treeFrame, &probeExit);
        };
        script = HostRun::withGatePassed(probe, script, place.gateFrame, place.gateFrame + 10);
    }
    script += randomTouches(GetParam().seed, place.firstTouchFrame, place.aims);

    int exitCode = -1;
    const long before = place.firstTouchFrame - 1;
    const std::string out = run("data", script, kFrames, before, &exitCode);
    const std::string tail = out.size() > 6000 ? out.substr(out.size() - 6000) : out;
    EXPECT_NE(HostRun::treeAt(out, before).find(place.shown), std::string::npos)
        << "the touches do not start on " << place.name << "\n" << HostRun::treeAt(out, before);
    EXPECT_EQ(exitCode, 0) << "script:\n" << script << "\n...\n" << tail;
    expectNoFault(out);
}

INSTANTIATE_TEST_SUITE_P(PlacesAndSeeds, HostRandomTouches, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.place->name) + "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
