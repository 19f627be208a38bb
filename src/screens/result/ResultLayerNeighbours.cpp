#include "screens/result/ResultLayerNeighbours.h"

namespace {

struct Answers {
    ResultLayerNeighbours::PlayedLevelRecorder playedLevel;
    ResultLayerNeighbours::RatingPrompt rating;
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

void ResultLayerNeighbours::setPlayedAtLeastOneLevel(int stars) {
    if (answers().playedLevel) answers().playedLevel(stars);
}

bool ResultLayerNeighbours::askForInAppRatingIfPossible(int stars, const std::string& source) {
    return answers().rating ? answers().rating(stars, source) : false;
}

void ResultLayerNeighbours::reset() { answers() = Answers(); }
