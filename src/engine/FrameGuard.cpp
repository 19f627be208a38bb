#include "engine/FrameGuard.h"

#include <exception>

#include "engine/AndroidLog.h"
#include "engine/NodeTreeDump.h"
#include "engine/TypeNames.h"

const char* const FrameGuard::kLogTag = "FrameGuard";

void FrameGuard::reportCaughtException(const std::string& work, const SceneNode* node) {
    std::string reason = "an exception of unknown type";
    try {
        throw;
    } catch (const std::exception& error) {
        reason = TypeNames::readable(typeid(error)) + ": " + error.what();
    } catch (...) {
    }
    const std::string where = node ? " on " + NodeTreeDump::describeNode(node) : std::string();
    AndroidLog::print(AndroidLog::ERROR, kLogTag, "%s%s threw %s; the frame goes on", work.c_str(), where.c_str(),
                      reason.c_str());
}
