/*
 * Converts game modes to and from text through one table indexed by the enum value.
 */
#include "app/SourceAppDetails.h"

namespace tessavon {
namespace configuration {

namespace {
// The texts must stay in enum order, because both conversions use the position as the mode's
// number.
const char* const kModeTexts[] = {"STORY_MODE",       "PRACTICE_MODE", "SPLIT_SCREEN_MODE",
                                  "VS_COMPUTER_MODE", "NEAR_BY_MODE",  "UNKNOWN"};
}

std::string SourceAppDetails::gameModeToText(SourceAppGameMode mode) {
    const int index = static_cast<int>(mode);
    // The range check guards the array: a value such as 9 gives "UNKNOWN".
    return (index >= STORY_MODE && index <= UNKNOWN) ? kModeTexts[index] : kModeTexts[UNKNOWN];
}

SourceAppGameMode SourceAppDetails::gameModeFromText(const std::string& text) {
    for (int mode = STORY_MODE; mode <= UNKNOWN; ++mode) {
        if (text == kModeTexts[mode]) return static_cast<SourceAppGameMode>(mode);
    }
    return UNKNOWN;
}

}  // namespace configuration
}  // namespace tessavon
