/*
 * Fills the learner tables with a made-up but repeatable history. One loop walks the plays in time
 * order, dealing them to the learners in turn, and derives from the play's number who plays, what
 * is taught and when it starts; a seeded generator fills in the rest. Each play's row id is passed
 * on to its skill and equation rows, and each skill row's id to the answers. A second loop then
 * brings the summaries into line with how far the plays went, and one commit ends it.
 */
#include "LearnerHistory.h"

#include <algorithm>
#include <random>
#include <string>

#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlStatement.h"
#include "data/sql/SqlTransaction.h"

void LearnerHistory::writeTo(const SqlDatabase& database) const {
    if (learners.empty() || playsPerLearner <= 0) return;
    // One learner without skill types stops the whole plan before anything is written: the
    // arithmetic below would index such a list at -1.
    for (const Learner& learner : learners) {
        if (learner.skillTypes.empty()) return;
    }
    std::mt19937 random(seed);
    // A plain remainder instead of a standard distribution, whose results differ between
    // libraries, keeps the rows the same for a seed. Each call uses up one draw, so adding,
    // removing or moving a call changes the rows that follow. The bound must be above zero.
    auto below = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
    const long long totalPlays = static_cast<long long>(playsPerLearner) * static_cast<long long>(learners.size());

    SqlTransaction transaction(database);
    SqlStatement play = database.prepare(
        "insert into GamePlays (duration, startDate, endDate, status, totalCandiesCollected, studentId, "
        "resultSubTypeId) values (?,?,?,?,?,?,1);");
    SqlStatement skillRow = database.prepare(
        "insert into GamePlaySkills (accuracy, correctAnswers, speed, totalCorrectAnswers, totalWrongAnswers, "
        "wrongAnswers, gamePlayId, skillTypeId) values (?,?,?,?,?,?,?,?);");
    SqlStatement equation = database.prepare(
        "insert into GamePlayEquations (desiredAnswer, equation, num1, num2, isCorrect, gamePlayId, skillTypeId) "
        "values (?,?,?,?,?,?,?);");
    SqlStatement answer = database.prepare(
        "insert into GameLogs (desiredAnswer, duration, equation, result, gamePlaySkillId) values (?,0,?,?,?);");

    for (long long k = 0; k < totalPlays; ++k) {
        const Learner& who = learners[static_cast<std::size_t>(k % static_cast<long long>(learners.size()))];
        const std::vector<int>& skillTypes = who.skillTypes;
        const int types = static_cast<int>(skillTypes.size());
        const int learner = who.id;
        // With 3 learners, play 7 goes to the learner at index 1 and is that learner's turn 2,
        // counted from 0.
        const int turn = static_cast<int>(k / static_cast<long long>(learners.size()));
        // Moves evenly along the list: with 10 skill types and 100 plays, turn 25 teaches index 2
        // and turn 99 index 9.
        const int taught = std::min(types - 1, turn * types / playsPerLearner);
        std::vector<int> tested{skillTypes[static_cast<std::size_t>(taught)]};
        // Draws up to two extras within three places of the taught type, clamped to the ends of
        // the list. A repeat is dropped, not drawn again: with index 0 taught, an offset of -2
        // clamps back to 0 and adds nothing.
        for (int extra = below(3); extra > 0; --extra) {
            const int neighbour = std::clamp(taught - 3 + below(7), 0, types - 1);
            const int id = skillTypes[static_cast<std::size_t>(neighbour)];
            if (std::find(tested.begin(), tested.end(), id) == tested.end()) tested.push_back(id);
        }
        const bool aborted = below(100) < abortedPerHundred;
        // Multiplying before dividing keeps the spacing even, and the last play lands on
        // lastStart. With 5 plays and the default range, play 1 starts at 1625000000. The max
        // keeps a single play from dividing by zero.
        const std::int64_t start = firstStart + (lastStart - firstStart) * k / std::max(1LL, totalPlays - 1);
        const int duration = aborted ? 0 : 60 + below(120);

        play << duration << static_cast<long long>(start) << static_cast<long long>(aborted ? 0 : start + duration)
             << std::string(aborted ? "PLAY_ABORTED" : "PLAY_ENDED") << (aborted ? 0 : answersPerPlay / 2) << learner;
        play.execute();
        // Read before the next insert, which would replace the last row id.
        const int playId = static_cast<int>(database.lastInsertRowId());

        // Runs parallel to `tested`: rows[s] is the id of the row for tested[s], which the answers
        // refer to.
        std::vector<int> rows;
        for (std::size_t s = 0; s < tested.size(); ++s) {
            const int correct = aborted ? 0 : below(12);
            skillRow << 50 << correct << below(10) << 6 << 6 << (aborted ? 0 : below(6)) << playId << tested[s];
            skillRow.execute();
            rows.push_back(static_cast<int>(database.lastInsertRowId()));
        }
        // The other third alternates between the extras: with three types tested, equation 3 goes
        // to index 2 and equation 6 to index 1.
        for (int e = 0; e < equationsPerPlay; ++e) {
            // Two thirds of the board tests the skill type being taught.
            const std::size_t s = tested.size() == 1 || e % 3 != 0 ? 0 : 1 + static_cast<std::size_t>(e) % (tested.size() - 1);
            const int first = below(10);
            equation << std::to_string(first * 2) << std::to_string(first) + "x2" << first << 2 << (e % 2) << playId
                     << tested[s];
            equation.execute();
        }
        if (aborted) continue;
        for (int a = 0; a < answersPerPlay; ++a) {
            // The skill types beside the taught one are eaten seldom, some not at all.
            const std::size_t s = tested.size() == 1 || below(10) < 8 ? 0 : 1 + static_cast<std::size_t>(below(static_cast<int>(tested.size()) - 1));
            const int first = below(10);
            answer << std::to_string(first * 2) << std::to_string(first) + "x2" << below(2) << rows[s];
            answer.execute();
        }
    }

    for (const Learner& learner : learners) {
        const std::vector<int>& skillTypes = learner.skillTypes;
        const int types = static_cast<int>(skillTypes.size());
        // The same formula as for a play, at the last turn. With 10 types and 4 plays it gives 7,
        // so indexes 0 to 6 are completed and 7 is in progress, including types the plays skipped
        // over.
        const int current = std::min(types - 1, (playsPerLearner - 1) * types / playsPerLearner);
        for (int t = 0; t <= current; ++t) {
            SqlStatement summary = database.prepare(
                "update StudentSkillSummaries set status = ?, accuracy = ?, correctAnswers = ?, wrongAnswers = ? "
                "where studentId = ? and skillTypeId = ?");
            const bool done = t < current;
            summary << std::string(done ? "COMPLETED" : "IN_PROGRESS") << (done ? 85 : 40) << (done ? 20 : 8)
                    << (done ? 4 : 12) << learner.id << skillTypes[static_cast<std::size_t>(t)];
            summary.execute();
        }
    }
    transaction.commit();
}

// The id breaks ties in sequence, so the order is fixed. The result fits Learner::skillTypes, but
// an empty one makes writeTo write nothing for anyone.
std::vector<int> LearnerHistory::enabledSkillTypesOf(const SqlDatabase& database, int learner) {
    std::vector<int> skillTypes;
    SqlStatement enabled = database.prepare(
        "select sss.skillTypeId from StudentSkillSummaries sss join SkillTypes st on sss.skillTypeId = st.entityId "
        "where sss.studentId = ? and sss.isEnabled = 1 order by st.sequence, st.entityId");
    enabled << learner;
    enabled.forEachRow([&](const SqlRow& row) { skillTypes.push_back(row.getInt(0)); });
    return skillTypes;
}
