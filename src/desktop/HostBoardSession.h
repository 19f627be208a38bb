#pragma once
#include <cstddef>
#include <string>

#include "engine/Geometry.h"

class PindroScene;

// The host's solo board without the story (mode 1): started for the
// logged-in learner, or for a learner it creates when nobody is logged in
// (and says so). For whichever board runs (that one, or the board of a
// designed level): cells turned into screen points for scripted touches, and
// one line per scored answer and one at the end of the game.
class HostBoardSession {
public:
    static constexpr const char* kCreatedLogin = "desktop-learner";
    static constexpr const char* kCreatedGrade = "G1";

    // Answers false, with a line on standard error, when no learner can be
    // had or the board cannot be built.
    bool start();
    // The screen (view) point of the middle of a board cell, or false when no
    // board runs or the cell lies off its grid.
    bool screenPointOfCell(int column, int row, PointF& viewPoint) const;
    // Prints what changed since the last frame.
    void reportFrame(long frame);

private:
    PindroScene* runningBoard() const;

    std::size_t answersPrinted_ = 0;
    bool endPrinted_ = false;
};
