/*
 * Turns the exception being handled into one error line that names its type, the work and the
 * node, then runs the installed listener behind its own catch, so a listener that throws costs a
 * second line and nothing more.
 */
#include "engine/FrameGuard.h"

#include <exception>

#include "engine/AndroidLog.h"
#include "engine/NodeTreeDump.h"
#include "engine/TypeNames.h"

const char* const FrameGuard::kLogTag = "FrameGuard";

namespace {
// Engine thread only, as the work it hears about.
FrameGuard::Listener& listener() {
    // Allocated once and not freed, so a report made while statics are being destroyed still finds
    // a live function object.
    static FrameGuard::Listener* installed = new FrameGuard::Listener();
    return *installed;
}
}  // namespace

void FrameGuard::setListener(Listener given) { listener() = std::move(given); }

void FrameGuard::reportCaughtException(const std::string& work, const SceneNode* node) {
    std::string reason = "an exception of unknown type";
    try {
        // Rethrowing recovers the exception's type without a parameter for it; with no exception
        // being handled, this statement ends the process through std::terminate.
        throw;
    } catch (const std::exception& error) {
        reason = TypeNames::readable(typeid(error)) + ": " + error.what();
    } catch (...) {
    }
    const std::string where = node ? " on " + NodeTreeDump::describeNode(node) : std::string();
    AndroidLog::print(AndroidLog::ERROR, kLogTag, "%s%s threw %s; the frame goes on", work.c_str(), where.c_str(),
                      reason.c_str());
    if (!listener()) return;
    try {
        listener()();
    } catch (...) {
        AndroidLog::print(AndroidLog::ERROR, kLogTag, "the listener of %s threw too; the frame goes on", work.c_str());
    }
}
