/*
 * Runs the host through shell commands, captures what it prints and reads the facts the tests need
 * out of that text. The run functions all end in outputOf and differ in their arguments and in
 * where standard error goes. dumpTreesAt asks for node trees, treeAt cuts one out of the captured
 * output, and the functions after it search such a tree. withGatePassed joins both sides: a probe
 * run supplies the tree whose spelled numbers become touches for the script that is returned.
 */
#include "HostRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

namespace HostRun {

std::string outputOf(const std::string& command, int* exitCode) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    std::array<char, 4096> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
    // release() takes the pipe from the unique_ptr because the exit status is needed here and a
    // stream must not be closed twice; the deleter only acts when building the string throws.
    const int status = pipe ? pclose(pipe.release()) : -1;
    if (exitCode != nullptr) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

std::string run(const std::string& arguments, int* exitCode) {
    // The shell splits `arguments`, so a path with spaces must come already quoted.
    return outputOf(std::string(Q2_DESKTOP_BINARY) + " --assets " + Q2_ASSETS_DIR + " " + arguments + " 2>&1", exitCode);
}

std::string runApart(const std::string& arguments, int* exitCode, std::string* errors, const std::string& launcher) {
    char pattern[] = "/tmp/q2-host-errors-XXXXXX";
    // mkstemp creates a file with a name of its own, so tests running side by side don't share
    // one; only the name is needed, since the shell opens the file again for the redirection.
    const int fd = mkstemp(pattern);
    if (fd >= 0) close(fd);
    const std::string output =
        outputOf(launcher + (launcher.empty() ? "" : " ") + Q2_DESKTOP_BINARY + " --assets " + Q2_ASSETS_DIR + " " + arguments + " 2>" + pattern,
                 exitCode);
    std::ifstream in(pattern);
    if (errors != nullptr) errors->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::remove(pattern);
    return output;
}

std::string runIn(const std::string& folder, const std::string& arguments, int* exitCode) {
    return outputOf("cd '" + folder + "' && " + Q2_DESKTOP_BINARY + " " + arguments + " 2>&1", exitCode);
}

namespace {

// What the log lines of an asset asked for and not found say.
const char* const kMissingAssetSigns[] = {
    "not found",        "has no animation", "no sheet",         "no icon image",
    "no overlay image", "no pushed image",  "has no picture",   "has no image for",
    "No flag for",      "No button image",  "has no mask",      "cannot load the skeleton",
    "The missing animation", "no bar pictures", "cannot be drawn", "malformed sprite sheet",
    "cannot read the image size", "has no first frame",
};

}  // namespace

std::string missingAssetLines(const std::string& output) {
    std::string lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        bool missing = false;
        // A line that matches several signs is still listed once.
        for (const char* sign : kMissingAssetSigns) missing = missing || line.find(sign) != std::string::npos;
        if (missing) lines += line + "\n";
    }
    return lines;
}

int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    // The search goes on one character after the last hit, so overlapping hits count: "aa" occurs
    // twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string dumpTreesAt(const std::vector<long>& frames) {
    std::string at;
    for (long frame : frames) at += (at.empty() ? "" : ",") + std::to_string(frame);
    return at.empty() ? "" : " --dump-tree-at " + at;
}

std::string treeAt(const std::string& output, long frame) {
    // The text after the number keeps frame 10 from matching the heading of frame 100.
    const std::string heading = "--- running scene at frame " + std::to_string(frame) + " ---\n";
    const std::size_t at = output.find(heading);
    if (at == std::string::npos) return "";
    // The tree is its root line and the indented lines under it; the log goes on after it.
    std::istringstream lines(output.substr(at + heading.size()));
    std::string tree;
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        // The root line is not indented, so the first line is taken whatever it starts with; after
        // it, the first empty or unindented line ends the tree.
        if (!first && (line.empty() || line[0] != ' ')) break;
        tree += line + "\n";
        first = false;
    }
    return tree;
}

namespace {

constexpr float kScreenHeight = 618.0f;

}  // namespace

bool screenPointOf(const std::string& tree, const std::string& part, float& x, float& y) {
    const std::size_t at = tree.find(part);
    if (at == std::string::npos) return false;
    // The first position after `part` is taken, so `part` must stand before the "pos" of its own
    // line.
    const std::size_t pos = tree.find("pos=(", at);
    if (pos == std::string::npos) return false;
    float sceneY = 0.0f;
    if (std::sscanf(tree.c_str() + pos, "pos=(%f,%f)", &x, &sceneY) != 2) return false;
    // A tree's y of 546 becomes 72 from the top.
    y = kScreenHeight - sceneY;
    return true;
}

std::string gateKeyTouches(const std::string& tree, long frame) {
    static const std::map<std::string, int> words = {{"zero", 0}, {"one", 1}, {"two", 2},   {"three", 3},
                                                     {"four", 4}, {"five", 5}, {"six", 6},   {"seven", 7},
                                                     {"eight", 8}, {"nine", 9}};
    const std::size_t prompt = tree.find("text=\"Please enter the numbers\"");
    if (prompt == std::string::npos) return "";
    // Starting 10 characters on skips the prompt's own `text="`, so this finds the next text in
    // the tree, which holds the spelled numbers.
    const std::size_t start = tree.find("text=\"", prompt + 10);
    if (start == std::string::npos) return "";
    const std::size_t end = tree.find('"', start + 6);
    std::istringstream spelled(tree.substr(start + 6, end - start - 6));
    std::string word, touches;
    while (std::getline(spelled, word, ',')) {
        // Splitting "seven, four" at the comma leaves " four", which the map would not find with
        // its space.
        if (!word.empty() && word.front() == ' ') word.erase(0, 1);
        const auto digit = words.find(word);
        if (digit == words.end()) return "";
        // One to nine have the tags 561 to 569, and zero comes after them at 571. From frame 180,
        // "seven, four" touches tag 567 at 180 and tag 564 at 190.
        const int tag = digit->second == 0 ? 571 : 560 + digit->second;
        float x = 0, y = 0;
        if (!screenPointOf(tree, "IconWithText name=\"\" tag=" + std::to_string(tag) + " ", x, y)) return "";
        touches += std::to_string(frame) + " touch " + std::to_string(x) + " " + std::to_string(y) + "\n";
        frame += 10;
    }
    return touches;
}

std::string withGatePassed(const Probe& probe, const std::string& toTheGate, long gateFrame, long firstKeyFrame) {
    // The probe plays one frame more than `gateFrame`, so that the frame whose tree is wanted is
    // still reached: 171 frames for a gate at 170.
    const std::string tree = treeAt(probe(toTheGate, gateFrame + 1, gateFrame), gateFrame);
    const std::string keys = gateKeyTouches(tree, firstKeyFrame);
    // The failure doesn't stop the test; the caller then gets the script without any keys.
    EXPECT_FALSE(keys.empty()) << "no gate at frame " << gateFrame << "\n" << tree;
    return toTheGate + keys;
}

void expectScreens(const std::string& output, const std::vector<Shown>& screens) {
    for (const Shown& screen : screens) {
        const std::string tree = treeAt(output, screen.frame);
        // An empty tree would pass every `absent` check and fail once for each part, so it is
        // reported as a single failure instead.
        if (tree.empty()) {
            ADD_FAILURE() << screen.what << ": no tree at frame " << screen.frame;
            continue;
        }
        for (const std::string& part : screen.parts) {
            EXPECT_NE(tree.find(part), std::string::npos) << screen.what << " lacks " << part << "\n" << tree;
        }
        for (const std::string& part : screen.absent) {
            EXPECT_EQ(tree.find(part), std::string::npos) << screen.what << " shows " << part << "\n" << tree;
        }
    }
}

}  // namespace HostRun
