/*
 * Answers the whole source-app interface without storing anything, so callers such as
 * SourceAppService need no platform check of their own. A value that was set cannot be read back.
 */
#include "app/configuration/SourceAppGlobalServiceHandler.h"

namespace tessavon {
namespace configuration {

SourceAppGlobalServiceHandler* SourceAppGlobalServiceHandler::getInstance() {
    // Built on the first call and never deleted, so the pointer stays valid until the process
    // ends.
    static SourceAppGlobalServiceHandler* instance = new SourceAppGlobalServiceHandler();
    return instance;
}

void SourceAppGlobalServiceHandler::setSourceAppCode(const std::string&, const std::string&) {}
void SourceAppGlobalServiceHandler::setSourceAppURL(const std::string&, const std::string&) {}
void SourceAppGlobalServiceHandler::setSourceAppGameMode(const std::string&, const std::string&) {}
// SourceAppService feeds this empty text to gameModeFromText, so that conversion has to accept "".
std::string SourceAppGlobalServiceHandler::getSourceAppGameMode(const std::string&) { return std::string(); }
void SourceAppGlobalServiceHandler::setSourceAppMusicSetting(const std::string&, bool) {}
void SourceAppGlobalServiceHandler::setSourceAppSoundSetting(const std::string&, bool) {}
std::string SourceAppGlobalServiceHandler::getSourceAppCode(const std::string&) { return std::string(); }
std::string SourceAppGlobalServiceHandler::getSourceAppURL(const std::string&) { return std::string(); }
// False is also what a setting that is switched off would give, so a caller cannot tell "off" from
// "not stored" by this answer alone.
bool SourceAppGlobalServiceHandler::getSourceAppMusicSetting(const std::string&) { return false; }
bool SourceAppGlobalServiceHandler::getSourceAppSoundSetting(const std::string&) { return false; }
void SourceAppGlobalServiceHandler::deleteSourceAppDetails(const std::string&) {}

}  // namespace configuration
}  // namespace tessavon
