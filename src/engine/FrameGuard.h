#pragma once
#include <functional>
#include <string>

class SceneNode;

// What escapes one piece of a frame's work (a timer, an update, an action
// step, a touch, key or custom-event listener, a hand-off task, a scene's
// enter or exit, the draw pass) is caught where the engine calls that piece:
// one error line names the work and its node, and the frame goes on. A try
// block costs nothing until something throws, and the names are built only
// then, so a steady frame pays nothing for it.
class FrameGuard {
public:
    // Call from inside a catch block: logs the exception being handled.
    // `work` says what threw ("the timer \"countdown\""); `node` is the node it
    // ran for, or null.
    static void reportCaughtException(const std::string& work, const SceneNode* node);

    // Called after each report, still inside the catch block (so that it can
    // rethrow to look at the exception); what it throws is swallowed. The app
    // puts a damaged learner database aside here. Empty: none.
    using Listener = std::function<void()>;
    static void setListener(Listener listener);

    static const char* const kLogTag;  // "FrameGuard"
};
