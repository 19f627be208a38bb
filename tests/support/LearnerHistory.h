#pragma once
// Years of play written straight into the learner tables, row for row as the
// game-play facade leaves them, fast enough for thousands of plays: the
// learners take turns; each play has one GamePlays row, a GamePlaySkills row
// per skill type it tests (the one being taught, which moves along the
// learner's `skillTypes` as the plays go by, and up to two neighbours beside
// it), its equations and, unless it was aborted, its answers. A learner's
// summaries of the skill types taught so far end "COMPLETED", the current one
// "IN_PROGRESS". Seeded: the same plan writes the same rows.
#include <cstdint>
#include <vector>

class SqlDatabase;

struct LearnerHistory {
    struct Learner {
        int id;                       // an existing Students row
        std::vector<int> skillTypes;  // in teaching order
    };
    std::vector<Learner> learners;
    int playsPerLearner = 0;
    int equationsPerPlay = 36;
    int answersPerPlay = 40;
    int abortedPerHundred = 3;
    std::int64_t firstStart = 1600000000;  // start times spread evenly between these
    std::int64_t lastStart = 1700000000;
    unsigned seed = 1;

    // One transaction on `database`.
    void writeTo(const SqlDatabase& database) const;

    // The skill types enabled for `learner`, in teaching order (sequence, then id).
    static std::vector<int> enabledSkillTypesOf(const SqlDatabase& database, int learner);
};
