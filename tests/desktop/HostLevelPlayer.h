#pragma once
// A shipped designed level played through the desktop host by touches alone,
// the way a child plays it: every touch is chosen from the running scene the
// host printed. The host is deterministic for a seed and a script, so each
// run replays the touches chosen so far from a fresh data folder and prints
// the scene every 20 frames after the last one; once the hero stands still
// the next touch is chosen from that tree: the nearest correct candy of the
// hero's layer off the rows its monsters stand on, else a walk to the right
// along a row without a monster, a tap to take an explanation away, or a wait
// while a board gets new candies.
#include <string>
#include <vector>

struct HostLevelPlay {
    bool ended = false;       // the level's board ended ("game over" line)
    int endReason = -1;       // its reason (2 the monster is beaten)
    long endFrame = -1;
    int runs = 0;             // host runs it took
    std::vector<std::string> touches;  // the script's lines
    std::string failure;      // why it stopped without an end
    std::string output;       // the last run's output
};

namespace HostLevelPlayer {

// Plays `level` with the draws of `seed` in `dataFolder` (each run starts
// from a copy of the data folder a first launch left, with the learner it
// made logged in; the copy sits beside `dataFolder`) until its board ends or `frameLimit` frames have run; the last
// run goes on 200 frames past the end, so the play is written, and prints
// the scene at its exit.
HostLevelPlay play(const std::string& level, unsigned seed, const std::string& dataFolder, long frameLimit);

}  // namespace HostLevelPlayer
