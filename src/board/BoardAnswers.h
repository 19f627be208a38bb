#pragma once

// What the board answers to the subsystems that call it by seam: the health
// bar every character with health wears, and the report of a play the
// learner quits from the board's controls layer. Installed at launch.
class BoardAnswers {
public:
    static void install();
};
