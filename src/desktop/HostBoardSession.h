#pragma once
#include <cstddef>
#include <string>

#include "engine/Geometry.h"

class PindroScene;

// The board the host plays: its solo board without the story (mode 1),
// started for the logged-in learner (or the one HostLearner creates), or the board in play
// of a designed level (the first board of the strip whose game is not over),
// however that level was reached. Cells of that board are turned into screen
// points for scripted touches; one line is printed per scored answer (a
// level's walking layers score too) and one at the end of each game.
class HostBoardSession {
public:
    // Answers false, with a line on standard error, when no learner can be
    // had or the board cannot be built.
    bool start();
    // The screen (view) point of the middle of a board cell, or false when no
    // board runs, the cell lies off its grid or the point off the screen.
    // `rightHalf` names the right board of a split screen.
    bool screenPointOfCell(int column, int row, PointF& viewPoint, bool rightHalf = false) const;
    // Prints what changed since the last frame (the right half's lines start
    // with "right half: ").
    void reportFrame(long frame);

private:
    struct Report {
        std::size_t answersPrinted = 0;
        bool endPrinted = false;
    };
    // The running scene's plain board, or its level's board in play; the
    // right half of a split screen.
    static PindroScene* runningBoard(bool rightHalf = false);
    static void reportBoard(long frame, PindroScene* board, const char* prefix, Report& report);

    Report reports_[2];
};
