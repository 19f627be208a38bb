#pragma once
#include <functional>

// The one thread that runs game code. Other threads hand work to it with
// `post`; the tasks run at the start of the next frame, in call order. A task
// posted while the queue runs waits for the frame after.
class EngineThread {
public:
    static void post(std::function<void()> task);  // any thread
    static bool isCurrent();
    // Makes the calling thread the engine thread (the host and test fixtures).
    static void bindToCurrentThread();
    // Runs the tasks queued before this call; the director's frame calls it.
    static void runPendingTasks();
    static std::size_t pendingTaskCount();
    static void discardPendingTasks();
};

// Calls from another thread into engine-thread code are programming errors.
#define ENGINE_THREAD_ONLY() EngineThread_checkCurrent(__func__)
void EngineThread_checkCurrent(const char* where);
