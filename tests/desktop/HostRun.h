#pragma once
#include <functional>
#include <string>
#include <vector>

// The desktop host run as a child process on the shipped assets, for tests
// that check what it prints and what it leaves in its data folder.
namespace HostRun {

// Everything a shell command prints (standard output and error, when it
// sends the second to the first); `exitCode` (when given) gets its exit
// code, or -1 when it did not exit normally.
std::string outputOf(const std::string& command, int* exitCode);

// Everything the host prints (standard output and error); `exitCode` gets
// its exit code, or -1 when it did not exit normally.
std::string run(const std::string& arguments, int* exitCode);

// The same with standard error apart: what the host printed there goes to
// `errors`, its standard output is answered. `launcher` (a command and its
// words, such as one that changes the user) runs the host.
std::string runApart(const std::string& arguments, int* exitCode, std::string* errors,
                     const std::string& launcher = "");

// The same, started in `folder` and given only `arguments` (no --assets).
std::string runIn(const std::string& folder, const std::string& arguments, int* exitCode);

// The lines of the host's output that report a picture, frame, sheet,
// skeleton, animation or sound asked for and not found, each ending in a
// line break ("" when there is none).
std::string missingAssetLines(const std::string& output);

// How often `part` occurs in `text`.
int occurrences(const std::string& text, const std::string& part);

// The option that prints the tree after each of `frames` (" --dump-tree-at
// 5,12"), "" for none.
std::string dumpTreesAt(const std::vector<long>& frames);

// The node tree the host printed after `frame` (--dump-tree-at), or "" when
// it printed none then.
std::string treeAt(const std::string& output, long frame);

// Where a node of a tree stands on the default 1098.667 x 618 screen: the
// "pos" of the first line holding `part`, y turned to count from the top as
// script touches do (trees count it from the bottom). False when not found.
bool screenPointOf(const std::string& tree, const std::string& part, float& x, float& y);

// The parental gate's keys for the numbers it spells out ("seven, four,
// ..."), as script touches from `frame` on, ten frames apart; "" when the
// tree shows no gate.
std::string gateKeyTouches(const std::string& tree, long frame);

// The script up to a gate shown at `gateFrame`, then the gate's keys from
// `firstKeyFrame`. The numbers spelled out follow what came before, so
// `probe` plays the script to the gate once (its frames and the frame whose
// tree it prints given) to read them; a failure when no gate shows.
using Probe = std::function<std::string(const std::string& script, long frames, long treeFrame)>;
std::string withGatePassed(const Probe& probe, const std::string& toTheGate, long gateFrame, long firstKeyFrame);

// A screen the host must have shown: the tree after `frame` holds every
// part and none of the absent ones.
struct Shown {
    const char* what;
    long frame;
    std::vector<std::string> parts;
    std::vector<std::string> absent = {};
};
// One failure per screen without a tree, part missing or part shown.
void expectScreens(const std::string& output, const std::vector<Shown>& screens);

}  // namespace HostRun
