#pragma once

// Programming errors inside the engine (adding a node that already has a
// parent, popping the last scene). They abort when aborting is on: in debug
// builds by default and always under the test fixture; otherwise they log one
// line and the call does nothing.
class EngineAssert {
public:
    static void setAbortOnFailure(bool abortOnFailure);
    static bool abortsOnFailure();
    // Logs `message` and aborts when aborting is on. Returns false so callers
    // can write `if (!cond) return EngineAssert::fail(...), void();`.
    static bool fail(const char* where, const char* message);
};

#define ENGINE_ASSERT(cond, message) ((cond) ? true : EngineAssert::fail(__func__, message))
