#include "screens/result/ResultLayerNeighbours.h"

#include "app/CLSLOG.h"

namespace {

struct Answers {
    ResultLayerNeighbours::PlayedLevelRecorder playedLevel;
    ResultLayerNeighbours::RatingPrompt rating;
    ResultLayerNeighbours::NextLevelStarter next;
    ResultLayerNeighbours::SceneRestarter again;
};

Answers& answers() {
    static Answers installed;
    return installed;
}

}  // namespace

void ResultLayerNeighbours::setRating(PlayedLevelRecorder recorder, RatingPrompt prompt) {
    answers().playedLevel = std::move(recorder);
    answers().rating = std::move(prompt);
}

void ResultLayerNeighbours::setStory(NextLevelStarter next, SceneRestarter again) {
    answers().next = std::move(next);
    answers().again = std::move(again);
}

void ResultLayerNeighbours::setPlayedAtLeastOneLevel(int stars) {
    if (answers().playedLevel) answers().playedLevel(stars);
}

bool ResultLayerNeighbours::askForInAppRatingIfPossible(int stars, const std::string& source) {
    return answers().rating ? answers().rating(stars, source) : false;
}

void ResultLayerNeighbours::onStartNextLevel() {
    if (!answers().next) {
        CLSLOG("Result: no story controller is installed to start the next level");
        return;
    }
    answers().next();
}

void ResultLayerNeighbours::onStartLevelWithPopScene(const std::string& sceneName, bool popScene) {
    if (!answers().again) {
        CLSLOG("Result: no story controller is installed to start %s again", sceneName.c_str());
        return;
    }
    answers().again(sceneName, popScene);
}

void ResultLayerNeighbours::reset() { answers() = Answers(); }
