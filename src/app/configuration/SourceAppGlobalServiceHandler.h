#pragma once
#include <string>

namespace tessavon {
namespace configuration {

// Details of a launching sibling app in the device-wide store, keyed by this
// app's code. This platform has no such hand-over: writes do nothing and
// reads give "" or false.
class SourceAppGlobalServiceHandler {
public:
    static SourceAppGlobalServiceHandler* getInstance();
    virtual void setSourceAppCode(const std::string& appCode, const std::string& sourceCode);
    virtual void setSourceAppURL(const std::string& appCode, const std::string& url);
    virtual void setSourceAppGameMode(const std::string& appCode, const std::string& gameMode);
    virtual std::string getSourceAppGameMode(const std::string& appCode);
    virtual void setSourceAppMusicSetting(const std::string& appCode, bool music);
    virtual void setSourceAppSoundSetting(const std::string& appCode, bool sound);
    virtual std::string getSourceAppCode(const std::string& appCode);
    virtual std::string getSourceAppURL(const std::string& appCode);
    virtual bool getSourceAppMusicSetting(const std::string& appCode);
    virtual bool getSourceAppSoundSetting(const std::string& appCode);
    virtual void deleteSourceAppDetails(const std::string& appCode);
    virtual ~SourceAppGlobalServiceHandler() = default;
};

}  // namespace configuration
}  // namespace tessavon
