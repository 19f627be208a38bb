// The store after years of play by several siblings: the reads of a learner's
// newest answers and skill rows return exactly what a read over every answer
// returns, and the work of a play, of the next skill type and of the reports
// does not grow with the history (counted in SQLite's virtual-machine steps,
// which a scan of the history multiplies).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "LearnerStoreFixture.h"
#include "data/SQLDataStore.h"
#include "data/facades/GameLogFacade.h"
#include "data/facades/GamePlayFacade.h"
#include "data/facades/GamePlaySkillFacade.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/models/GameLogModel.h"
#include "data/models/GamePlaySkillModel.h"
#include "data/models/StudentModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "data/sql/SqlStatement.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "math/Equation.h"
#include "parents/StudentSkillReport.h"
#include "support/LearnerHistory.h"

namespace {

// The plain reads to compare with: every matching row, ordered by its own id.
const char* const kEveryAnswerNewestFirst =
    "select gl.entityId from GameLogs gl join GamePlaySkills gps on gl.gamePlaySkillId = gps.entityId join GamePlays "
    "gp on gps.gamePlayId = gp.entityId where gps.skillTypeId = ? AND gp.status <> ? AND gp.entityId <= ? AND "
    "gp.studentId = ? order by gl.entityId desc LIMIT ?";
// Takes the same five parameters in the same order as the read above, so referenceIds can bind
// either one. The play bound is inclusive (<=), so a play's own rows count when its id is the
// bound.
const char* const kEverySkillRowNewestFirst =
    "select gps.entityId from GamePlaySkills gps  join GamePlays gp on gps.gamePlayId = gp.entityId where "
    "gps.skillTypeId = ? AND gp.status <> ? AND gp.entityId <= ? AND gp.studentId = ? order by gps.entityId desc "
    "LIMIT ?";

// Keeps the order of the records, which the comparisons depend on. The static_cast is unchecked,
// so each record must be a BaseModel.
std::vector<int> idsOf(RefArray* records) {
    std::vector<int> ids;
    for (RefCounted* record : *records) ids.push_back(static_cast<BaseModel*>(record)->entityIdValue());
    return ids;
}

// SQLite's virtual-machine steps of every statement the store's connection
// runs while it lives, by statement text.
class StatementWork {
public:
    // SQLite keeps one trace callback per connection, so a second live instance would take over
    // from the first. The callback receives this object's address, so the object must stay where
    // it is while tracing is on.
    StatementWork() : handle_(SQLDataStore::getDatabase().handle()) {
        sqlite3_trace_v2(handle_, SQLITE_TRACE_PROFILE, &StatementWork::profile, this);
    }
    // An empty event mask and a null callback switch tracing off. Without this, the connection
    // would go on calling profile with the address of a destroyed object.
    ~StatementWork() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }

    // Returns a reference into this object, so a caller that needs the counts longer must copy
    // them.
    const std::map<std::string, long long>& bySql() const { return steps_; }

private:
    // For a profile event SQLite passes the finished statement as the third argument. The fourth
    // points to its run time, which is ignored because time varies between runs while step counts
    // do not depend on the clock.
    static int profile(unsigned, void* context, void* statement, void*) {
        auto* self = static_cast<StatementWork*>(context);
        auto* stmt = static_cast<sqlite3_stmt*>(statement);
        // The final 1 resets the statement's counter, so a prepared statement that is run again
        // adds just its new steps. sqlite3_sql gives the text with its placeholders unexpanded, so
        // runs with different bound values add up under one key.
        self->steps_[sqlite3_sql(stmt)] += sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 1);
        return 0;
    }
    sqlite3* handle_;
    std::map<std::string, long long> steps_;
};

class LearnerHistoryTest : public LearnerStoreFixture {
protected:
    void SetUp() override {
        LearnerStoreFixture::SetUp();
        mia = createLearner("Mia", "G3")->entityIdValue();
        leo = createLearner("Leo", "G3")->entityIdValue();
        ada = createLearner("Ada", "G3")->entityIdValue();
        zoe = createLearner("Zoe", "G3")->entityIdValue();  // never plays
        gradeSkillTypes = LearnerHistory::enabledSkillTypesOf(database(), mia);
        // Stops the set-up before the subtraction of two below could step outside a short list.
        // With the minimum of eight types, Mia is left with six.
        ASSERT_GE(gradeSkillTypes.size(), 8u);
        // Mia is never taught the last two skill types of the grade; her siblings are, in the other order.
        miaSkillTypes.assign(gradeSkillTypes.begin(), gradeSkillTypes.end() - 2);
        // For grade types a to h, Mia gets a to f and the siblings get h down to a.
        siblingSkillTypes.assign(gradeSkillTypes.rbegin(), gradeSkillTypes.rend());
    }

    // Adds plays to whatever the store already holds, so calling it twice builds one longer
    // history. Zoe is left out and stays a learner without plays. The starts lie between three
    // years (94,608,000 seconds) and one hour before now.
    void writeHistory(int playsPerLearner, unsigned seed) {
        LearnerHistory history;
        history.learners = {{mia, miaSkillTypes}, {leo, siblingSkillTypes}, {ada, siblingSkillTypes}};
        history.playsPerLearner = playsPerLearner;
        history.firstStart = static_cast<std::int64_t>(now) - 3 * 365 * 86400;
        history.lastStart = static_cast<std::int64_t>(now) - 3600;
        history.seed = seed;
        history.writeTo(database());
    }

    std::vector<int> referenceIds(const char* sql, int skillType, const std::string& excluded, int play, int learner,
                                  int n) {
        SqlStatement statement = database().prepare(sql);
        // The values must be streamed in the order of the placeholders: skill type, excluded
        // status, play, learner, limit.
        statement << skillType << excluded << play << learner << n;
        std::vector<int> ids;
        statement.forEachRow([&](const SqlRow& row) { ids.push_back(row.getInt(0)); });
        return ids;
    }

    int mia = 0, leo = 0, ada = 0, zoe = 0;
    std::vector<int> gradeSkillTypes, miaSkillTypes, siblingSkillTypes;
};

TEST_F(LearnerHistoryTest, NewestAnswersAndSkillRowsAreTheRowsOfTheReadsOverEveryRow) {
    writeHistory(500, 11);
    // The highest play id of all learners lets the whole history through, while half of it cuts
    // away the later plays.
    const int newestPlay = queryInt("select max(entityId) from GamePlays");
    const int middlePlay = newestPlay / 2;
    // A bound whose own play is aborted tests the edge of the range both ways: its rows must be
    // missing when aborted plays are excluded and may appear when ended plays are.
    const int abortedPlay =
        queryInt("select max(entityId) from GamePlays where status = 'PLAY_ABORTED' and studentId = " +
                 std::to_string(mia));
    ASSERT_GT(abortedPlay, 0);
    const std::vector<int> skillTypes = {miaSkillTypes.front(), miaSkillTypes[miaSkillTypes.size() / 2],
                                         miaSkillTypes.back(), gradeSkillTypes.back(), 9999};
    GameLogFacade* logs = FacadeFactory::getSharedGameLogFacadeInstance();
    GamePlaySkillFacade* rows = FacadeFactory::getSharedGamePlaySkillFacadeInstance();
    int nonEmpty = 0;
    for (int learner : {mia, leo, zoe}) {
        for (int skillType : skillTypes) {
            for (int play : {newestPlay, middlePlay, abortedPlay}) {
                for (const char* excluded : {"PLAY_ABORTED", "PLAY_ENDED"}) {
                    // SQLite returns no rows for a limit of 0 and all rows for a negative one, so
                    // -1 compares the complete lists.
                    for (int n : {0, 1, 24, -1}) {
                        SCOPED_TRACE(::testing::Message() << "learner " << learner << ", skill type " << skillType
                                                          << ", play " << play << ", without " << excluded << ", n "
                                                          << n);
                        std::vector<int> answers =
                            idsOf(logs->fetchTopNBySkillTypeAndStatusNotEqualAndGamePlayLessThanAndStudentId(
                                BoxedInteger::create(skillType), BoxedString::create(excluded),
                                BoxedInteger::create(play), BoxedInteger::create(learner), BoxedInteger::create(n)));
                        // Comparing vectors checks the order as well as the ids.
                        EXPECT_EQ(answers, referenceIds(kEveryAnswerNewestFirst, skillType, excluded, play, learner, n));
                        std::vector<int> skillRows =
                            idsOf(rows->fetchTopNBySkillTypeStatusNotEqualGamePlayLessThanAndStudentId(
                                BoxedInteger::create(skillType), BoxedString::create(excluded),
                                BoxedInteger::create(play), BoxedInteger::create(learner), BoxedInteger::create(n)));
                        EXPECT_EQ(skillRows,
                                  referenceIds(kEverySkillRowNewestFirst, skillType, excluded, play, learner, n));
                        if (!answers.empty()) ++nonEmpty;
                        // The ids were copied into vectors before this point, so nothing later in
                        // the loop needs the fetched records.
                        drain();
                    }
                }
            }
        }
    }
    // There are 3 * 5 * 3 * 2 * 4 = 360 cases. Zoe's 120 and the other 60 with a limit of 0 must
    // be empty, which leaves at most 180 that can count here.
    EXPECT_GT(nonEmpty, 40) << "the cases must reach rows, not only empty results";
}

TEST_F(LearnerHistoryTest, WorkOfAPlayTheNextSkillTypeAndTheReportsStaysFlatAsTheHistoryGrows) {
    const int taught = miaSkillTypes.back();        // Mia plays it at the end of every history
    const int newToMia = gradeSkillTypes.back();    // only her siblings play it
    const std::vector<std::string> operations = {"start of a play", "end of a play", "skill analysis",
                                                 "next skill type", "progress report", "weekly report"};
    using Work = std::map<std::string, std::map<std::string, long long>>;  // operation, statement: steps
    // Runs the six operations on the store as it stands and returns their steps. The start must
    // come before the end of the play, since both use the same equations.
    auto measure = [&] {
        Work steps;
        // The reference held here keeps the boxed id alive across the drain after each operation,
        // because the lambdas share the plain pointer.
        RefPtr<BoxedInteger> heldLearner(BoxedInteger::create(mia));
        BoxedInteger* learner = heldLearner.get();
        std::vector<Equation*> shown;
        RefPtr<RefArray> kept(RefArray::create());  // the board holds its equations through the play
        // Every third equation is of the type new to Mia, giving 12 of those and 24 of the taught
        // type. The alternating flag splits them evenly, into 6 and 6, and 12 and 12.
        for (int i = 0; i < 36; ++i) {
            shown.push_back(equation(i % 3 == 0 ? newToMia : taught, 6, i % 2 == 0));
            kept->append(shown.back());
        }
        // Each operation gets its own StatementWork, so its steps do not mix with those of the
        // others.
        auto run = [&](const std::string& name, const std::function<void()>& operation) {
            StatementWork counted;
            operation();
            // Copied before the drain, so statements that ran during the drain would not be
            // charged to the operation.
            steps[name] = counted.bySql();
            drain();
        };
        run("start of a play", [&] {
            // The summary counts match the equations built above: 12 and 12 for the taught type, 6
            // and 6 for the new one.
            FacadeFactory::getSharedGamePlayFacadeInstance()->startGamePlayForEquationsForStudent(
                response(shown, {summary(taught, 12, 12), summary(newToMia, 6, 6)}), learner);
        });
        run("end of a play", [&] {
            std::vector<GameLogModel*> eaten;
            // Answers the 18 equations at even positions, alternating the result: 9 get 1
            // (positions 0, 4, up to 32) and 9 get 0.
            for (std::size_t i = 0; i < shown.size(); i += 2) eaten.push_back(answer(shown[i], i % 4 == 0 ? 1 : 0));
            FacadeFactory::getSharedGamePlayFacadeInstance()
                ->endGamePlayAndShouldUpdateStoryProgressForStudentWithGameOverReason(5, true, learner, kEndReasonWin,
                                                                                     answers(eaten));
        });
        run("skill analysis", [&] {
            // The lookup of the skill type runs inside the operation, so its steps are part of the
            // measured work.
            auto* skillType = dynamic_cast<SkillTypeModel*>(
                FacadeFactory::getSharedSkillTypeFacadeInstance()->findByEntityId(BoxedInteger::create(taught)));
            FacadeFactory::getSharedGamePlaySkillFacadeInstance()->findLastGamePlaySkillAnalysisForAndStudent(
                skillType, learner);
        });
        run("next skill type", [&] { FacadeFactory::getSharedSkillTypeFacadeInstance()->findSkillTypeToBeTested(learner); });
        run("progress report",
            [&] { FacadeFactory::getSharedStudentSkillSummaryFacadeInstance()->computeProgressReportFor(learner); });
        run("weekly report", [&] {
            StudentSkillReport::deleteInstances(FacadeFactory::getSharedStudentFacadeInstance()->fetchStudentSkillReport());
        });
        return steps;
    };

    auto total = [](const std::map<std::string, long long>& bySql) {
        long long sum = 0;
        for (const auto& entry : bySql) sum += entry.second;
        return sum;
    };

    writeHistory(40, 3);
    const Work small = measure();
    // These plays come on top of the first 40, so the second measurement sees 840 plays per
    // learner, 21 times as many.
    writeHistory(800, 5);
    const Work large = measure();

    for (const std::string& name : operations) {
        const long long before = total(small.at(name));
        const long long after = total(large.at(name));
        // Zero steps would mean that no work was traced, and the comparison below would then prove
        // nothing.
        ASSERT_GT(before, 0) << name;
        // Allows half as much work again plus 200 steps: 1000 steps before permit 1700 after, far
        // below the 21-fold growth of a full scan. The constant keeps small operations from
        // failing over a few extra steps.
        if (after <= before * 3 / 2 + 200) continue;
        // Putting the steps first in the pair makes the sort order by work, and the reverse
        // iterators put the largest first.
        std::vector<std::pair<long long, std::string>> heaviest;
        for (const auto& [sql, steps] : large.at(name)) heaviest.emplace_back(steps, sql);
        std::sort(heaviest.rbegin(), heaviest.rend());
        std::ostringstream listing;
        for (std::size_t i = 0; i < std::min<std::size_t>(5, heaviest.size()); ++i) {
            listing << "\n  " << heaviest[i].first << "  " << heaviest[i].second;
        }
        // Does not end the test, so the remaining operations are still compared and reported in
        // the same run.
        ADD_FAILURE() << name << ": " << before << " steps after 40 plays of each sibling, " << after
                      << " after 840; heaviest statements:" << listing.str();
    }
}

}  // namespace
