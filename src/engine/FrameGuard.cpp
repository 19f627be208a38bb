#include "engine/FrameGuard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/AndroidLog.h"
#include "engine/NodeTreeDump.h"

const char* const FrameGuard::kLogTag = "FrameGuard";

std::string FrameGuard::readableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void FrameGuard::reportCaughtException(const std::string& work, const SceneNode* node) {
    std::string reason = "an exception of unknown type";
    try {
        throw;
    } catch (const std::exception& error) {
        reason = readableTypeName(typeid(error)) + ": " + error.what();
    } catch (...) {
    }
    const std::string where = node ? " on " + NodeTreeDump::describeNode(node) : std::string();
    AndroidLog::print(AndroidLog::ERROR, kLogTag, "%s%s threw %s; the frame goes on", work.c_str(), where.c_str(),
                      reason.c_str());
}
