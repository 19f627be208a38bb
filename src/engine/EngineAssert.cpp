/*
 * Logs failed engine checks, then aborts or returns false depending on one flag shared by the
 * whole process.
 */
#include "engine/EngineAssert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/AndroidLog.h"

namespace {
#ifdef NDEBUG
// Only the starting value depends on the build; setAbortOnFailure can change it at run time.
bool abortOnFailure = false;
#else
bool abortOnFailure = true;
#endif
}  // namespace

void EngineAssert::setAbortOnFailure(bool abort) { abortOnFailure = abort; }

bool EngineAssert::abortsOnFailure() { return abortOnFailure; }

bool EngineAssert::fail(const char* where, const char* message) {
    // Logged before the test because abort does not return.
    AndroidLog::write(AndroidLog::ERROR, "Engine", std::string(where) + ": " + message);
    if (abortOnFailure) {
        std::fprintf(stderr, "engine assertion failed in %s: %s\n", where, message);
        std::abort();
    }
    return false;
}
