/*
 * Forwards two requests from the result screens, recording a played level and asking for a rating,
 * to the callbacks that setRating last installed. One function-local static holds both callbacks,
 * so installing, calling and resetting all work on the same pair.
 */
#include "screens/result/ResultLayerNeighbours.h"

#include "app/CLSLOG.h"

namespace {

struct Answers {
    ResultLayerNeighbours::PlayedLevelRecorder playedLevel;
    ResultLayerNeighbours::RatingPrompt rating;
};

// Built on first use, so an early caller still finds it constructed, with both callbacks empty.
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
    if (!answers().playedLevel) {
        CLSLOG("No rating service is installed: the played level is not recorded");
        return;
    }
    answers().playedLevel(stars);
}

bool ResultLayerNeighbours::askForInAppRatingIfPossible(int stars, const std::string& source) {
    if (!answers().rating) {
        CLSLOG("No rating service is installed: no rating prompt from %s", source.c_str());
        return false;
    }
    return answers().rating(stars, source);
}

void ResultLayerNeighbours::reset() { answers() = Answers(); }
