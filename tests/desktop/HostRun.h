#pragma once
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

// The node tree the host printed after `frame` (--dump-tree-at), or "" when
// it printed none then.
std::string treeAt(const std::string& output, long frame);

}  // namespace HostRun
