#pragma once
#include <string>

// Runs the built desktop host on the build's assets with `arguments` and
// answers everything it printed (standard output and error together).
std::string runBuiltHost(const std::string& arguments, int* exitCode);
