/*
 * Turns the command line into options and the run's result into the exit code; unparsable options
 * give 2, and asking for help prints the usage and gives 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    DesktopHost::Options options;
    std::string error;
    if (!DesktopHost::parseOptions(args, options, error)) {
        std::fprintf(stderr, "quazzle2-desktop: %s (--help lists the options)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(DesktopHost::usage().c_str(), stdout);
        return 0;
    }
    return DesktopHost::run(options);
}
