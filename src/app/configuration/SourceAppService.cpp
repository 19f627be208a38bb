/*
 * Moves source-app details between the handler's store and an object held in details_. Loading
 * takes them out of the store into memory, setting writes them to the store only, and deleting
 * clears both places.
 */
#include "app/configuration/SourceAppService.h"

#include "app/configuration/SourceAppGlobalServiceHandler.h"

namespace tessavon {
namespace configuration {

SourceAppService* SourceAppService::getInstance() {
    static SourceAppService* instance = new SourceAppService();
    return instance;
}

bool SourceAppService::loadSourceAppData(const std::string& appCode) {
    SourceAppGlobalServiceHandler* handler = SourceAppGlobalServiceHandler::getInstance();
    auto details = std::make_unique<SourceAppDetails>(
        handler->getSourceAppURL(appCode), handler->getSourceAppCode(appCode),
        SourceAppDetails::gameModeFromText(handler->getSourceAppGameMode(appCode)),
        handler->getSourceAppMusicSetting(appCode), handler->getSourceAppSoundSetting(appCode));
    // Unavailable details end the call before anything changes: details_ keeps what an earlier
    // load put there, and the store is not touched.
    if (!details->isAvailable()) return false;
    details_ = std::move(details);
    // The delete comes after all the values have been read into the object, so the stored entry is
    // consumed once while details_ keeps the copy.
    handler->deleteSourceAppDetails(appCode);
    return true;
}

void SourceAppService::setSourceAppDetails(const std::string& appCode, SourceAppDetails* details) {
    // Takes ownership of the raw pointer, so the object is freed on every return, the early one
    // included. The caller must pass a heap object and not use it afterwards. Null is accepted and
    // ignored.
    std::unique_ptr<SourceAppDetails> owned(details);
    if (!owned || !owned->isAvailable()) return;
    SourceAppGlobalServiceHandler* handler = SourceAppGlobalServiceHandler::getInstance();
    handler->setSourceAppCode(appCode, owned->code);
    handler->setSourceAppURL(appCode, owned->url);
    handler->setSourceAppGameMode(appCode, SourceAppDetails::gameModeToText(owned->gameMode));
    handler->setSourceAppMusicSetting(appCode, owned->musicSetting);
    handler->setSourceAppSoundSetting(appCode, owned->soundSetting);
}

void SourceAppService::deleteSourceAppDetails(const std::string& appCode) {
    SourceAppGlobalServiceHandler::getInstance()->deleteSourceAppDetails(appCode);
    // Destroys the loaded object too, so pointers to it obtained earlier become invalid.
    details_.reset();
}

}  // namespace configuration
}  // namespace tessavon
