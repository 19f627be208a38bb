#pragma once
#include <string>

#include "engine/Geometry.h"

class PindroScene;

// The two-player matches the host plays: a board of two nearby devices
// (mode 3) against another host over the desktop's peer-to-peer stand-in,
// or a split screen (mode 4) between the logged-in learner and a second
// learner, whom the host chooses in the opponent choice by a touch on the
// learner's name. Both scenes are pushed over the launch's first scene. Once
// a frame it prints what changed in the match of each board: begun (player 1
// or 2, the rows), play started, the result shown with the candies and wins.
class HostMatch {
public:
    // False, with a line on standard error, when no learner can be had.
    bool startNearby();
    // `opponent` is the second learner's login, made in grade G1 when
    // missing; it must not be the logged-in learner's.
    bool startSplitScreen(const std::string& opponent);
    // The screen point of the opponent's name in the opponent choice, once,
    // when the choice shows; false otherwise.
    bool opponentChoicePoint(PointF& viewPoint);
    void reportFrame(long frame);
    // Whether a board of the run reached the start of a match.
    bool matchStarted() const { return matchStarted_; }

private:
    struct Report {
        int state = -1;
        bool resultPrinted = false;
    };
    void reportBoard(long frame, PindroScene* board, const char* prefix, Report& report);

    std::string opponent_;
    bool opponentChosen_ = true;
    bool matchStarted_ = false;
    Report reports_[2];
};
