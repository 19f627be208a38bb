#pragma once
#include <functional>
#include <string>

// What the result layers ask of subsystems built later than the board: the
// in-app rating prompt and the story controller's move to the next scene.
// Each installs its answer when it starts; a step whose answer is missing is
// logged and left out (the rating prompt then counts as not shown). Engine
// thread only.
class ResultLayerNeighbours {
public:
    using PlayedLevelRecorder = std::function<void(int stars)>;
    // Answers whether the prompt was shown.
    using RatingPrompt = std::function<bool(int stars, const std::string& source)>;
    using NextLevelStarter = std::function<void()>;
    using SceneRestarter = std::function<void(const std::string& sceneName, bool popScene)>;

    static void setRating(PlayedLevelRecorder recorder, RatingPrompt prompt);
    static void setStory(NextLevelStarter next, SceneRestarter again);

    static void setPlayedAtLeastOneLevel(int stars);
    static bool askForInAppRatingIfPossible(int stars, const std::string& source);
    static void onStartNextLevel();
    static void onStartLevelWithPopScene(const std::string& sceneName, bool popScene);

    // Test hook: every answer uninstalled.
    static void reset();
};
