#include "HostProcess.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>

std::string runBuiltHost(const std::string& arguments, int* exitCode) {
    const std::string command = std::string(Q2_DESKTOP_BINARY) + " --assets " + Q2_ASSETS_DIR + " " + arguments + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    std::array<char, 4096> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
    const int status = pipe ? pclose(pipe.release()) : -1;
    *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}
