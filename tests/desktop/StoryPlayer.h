#pragma once
// A child playing the story on the desktop host, deciding each next touch
// from the screen the host printed: "Go!" on a new learner's review of
// grade and skills, the home's play button, a video's skip
// link, the planet in the middle of the planets map, the level marker under
// the world map's helping hand; in a designed level the correct candies of
// each walking layer and then of the board, walking right between them; on
// a story board its correct candies. A candy is correct when its equation
// answers the prompt over the board (read from the texts shown; the
// candy's tag decides only where the text is no whole-number sum or
// difference). The moves are script lines: touches in screen points and
// touches of board cells.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "SceneTree.h"

// A candy shown on a cell, and whether its answer is correct.
struct StoryPlayerCandy {
    std::pair<int, int> cell;
    bool correct = false;
};

class StoryPlayer {
public:
    // The script lines to play after `frame` on the screen `tree` shows.
    std::vector<std::string> decide(const SceneTree& tree, long frame);
    // Frames to let run before the next look at the screen.
    long waitFrames() const { return wait_; }
    // What the last screen was: its main layer's kind and name.
    const std::string& screen() const { return screen_; }
    // Candies whose text and tag disagreed about being correct, one line each.
    const std::vector<std::string>& misreadings() const { return misreadings_; }
    // Each decision as one line, for finding out why a play got stuck.
    void traceTo(std::ostream* trace) { trace_ = trace; }
    // The last decisions, oldest first.
    std::string recentDecisions() const;

    // Whether a candy's text answers the prompt ("Equal To", "Not Equal To",
    // "Less Than", "Greater Than" and a whole-number answer); none when the
    // text or the prompt is of another kind.
    static std::optional<bool> answers(const std::string& prompt, const std::string& answer, const std::string& text);

private:
    using Cell = std::pair<int, int>;
    struct Layer {
        const SceneTreeNode* node = nullptr;
        float x = 0.0f;  // in the level (or board) space
        bool board = false;
    };
    using Candy = StoryPlayerCandy;

    void playLevel(const SceneTreeNode& level, long frame, std::vector<std::string>& lines);
    void playBoard(const SceneTreeNode& board, long frame, std::vector<std::string>& lines);
    // The candies shown over a layer of `space` (the level, or the board's
    // scene), wherever their nodes hang, by the cell under them.
    std::vector<Candy> candiesOn(const SceneTreeNode& space, const Layer& layer);
    // The row whose land lies under a point `lift` above the row's ground.
    std::optional<int> rowAt(float y, float lift) const;
    void learnRows(const SceneTreeNode& layer);
    std::string tapAt(long frame, float sceneX, float sceneY) const;
    // The nearest correct candy the hero can go for: not on the hero's cell,
    // not sharing its cell with a wrong one, not left alone for now. It
    // points into `candidates_`, which keeps the candies until the next call.
    const Candy* nearestCorrect(const std::vector<Candy>& candies, const Cell& hero, const std::string& place,
                                long frame, const std::function<bool(const Cell&)>& reachable);
    // Whether the target was tried too often without success; counts a try.
    bool givenUp(const std::string& target, long frame);
    void trace(long frame, const std::string& text);

    std::vector<Candy> candidates_;
    float width_ = 0.0f;
    float height_ = 0.0f;
    std::vector<float> rows_;  // the land rows' middles, top row first
    std::string prompt_;
    std::string answer_;
    long wait_ = 60;
    std::string screen_;
    std::map<std::string, int> tries_;
    std::map<std::string, long> givenUpUntil_;
    float lastHeroX_ = 0.0f;
    int stillWalks_ = 0;
    int rowShift_ = 0;
    std::vector<std::string> misreadings_;
    std::map<std::string, bool> misread_;
    std::ostream* trace_ = nullptr;
    std::deque<std::string> recent_;
};
