#pragma once
#include <string>

namespace tessavon {
namespace configuration {

enum SourceAppGameMode {
    STORY_MODE = 0,
    PRACTICE_MODE = 1,
    SPLIT_SCREEN_MODE = 2,
    VS_COMPUTER_MODE = 3,
    NEAR_BY_MODE = 4,
    UNKNOWN = 5,
};

// Details of a sibling app that launched this one. They count as available
// when their code is not empty.
class SourceAppDetails {
public:
    SourceAppDetails() = default;
    SourceAppDetails(const std::string& url, const std::string& code, SourceAppGameMode gameMode, bool music,
                     bool sound)
        : url(url), code(code), gameMode(gameMode), musicSetting(music), soundSetting(sound) {}

    const std::string& getSourceAppURL() const { return url; }
    const std::string& getSourceAppCode() const { return code; }
    SourceAppGameMode getGameMode() const { return gameMode; }
    bool getMusicSetting() const { return musicSetting; }
    bool getSoundSetting() const { return soundSetting; }
    bool isAvailable() const { return !code.empty(); }

    // "STORY_MODE" ... "UNKNOWN"; any other text reads as UNKNOWN.
    static std::string gameModeToText(SourceAppGameMode mode);
    static SourceAppGameMode gameModeFromText(const std::string& text);

    std::string url;
    std::string code;
    SourceAppGameMode gameMode = UNKNOWN;
    bool musicSetting = false;
    bool soundSetting = false;
};

}  // namespace configuration
}  // namespace tessavon
