#pragma once
#include <functional>
#include <string>

// What the result layers ask of the rating service: the record of a played
// level and the in-app rating prompt (their moves on through the story go
// through `ScreenNeighbours`). A missing answer leaves its step out with
// one log line: the prompt then counts as not shown. Engine thread only.
class ResultLayerNeighbours {
public:
    using PlayedLevelRecorder = std::function<void(int stars)>;
    // Answers whether the prompt was shown.
    using RatingPrompt = std::function<bool(int stars, const std::string& source)>;

    static void setRating(PlayedLevelRecorder recorder, RatingPrompt prompt);

    static void setPlayedAtLeastOneLevel(int stars);
    static bool askForInAppRatingIfPossible(int stars, const std::string& source);

    // Test hook: every answer uninstalled.
    static void reset();
};
