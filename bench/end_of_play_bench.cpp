// The end of a board game: 36 answers over 3 skill types written in one
// transaction by the game-play facade, beside the same rows written by a plain
// SQLite loop in one transaction. Both commit with synchronous=FULL.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/TessavonRandom.h"
#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/facades/GamePlayFacade.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/TopicResultSubTypeFacade.h"
#include "data/models/GameLogModel.h"
#include "data/models/StudentModel.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "data/sql/SqlDatabase.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "engine/SettingsStore.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/EquationSummary.h"
#include "StorePlays.h"

namespace {
// Three skill types of 12 answers make the 36 rows of a play. The plain loop below writes its own
// literal 36, 12 and 3, so a change here must be repeated there or the two benchmarks stop writing
// the same amount.
constexpr int kSkillTypes[] = {16, 17, 19};  // Tables of 2, 3 and 5
constexpr int kAnswersPerSkillType = 12;

// A new data folder with one learner in it, opened for the length of one benchmark function. It
// sets up process-wide singletons, so two of these must not be alive at once.
struct Store {
    std::string root;
    int learner = 0;

    Store() {
        EngineThread::bindToCurrentThread();
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/end-of-play-bench-XXXXXX";
        root = mkdtemp(pattern);
        FileAccess* files = FileAccess::getInstance();
        files->reset();
        // The writable path is set before the bootstrap below, which puts the database under root,
        // where the plain loop later opens it by file name.
        files->setWritablePath(root + "/");
        files->addSearchPath(std::string(Q2_ASSETS_DIR) + "/");
        SettingsStore::getInstance()->close();
        LearnerFacadeRegistry::installAll();
        SQLDataStore::bootstrapPersistantStoreIfRequired(false);
        learner = FacadeFactory::getSharedStudentFacadeInstance()
                      ->findOrCreateStudentAndGrade(BoxedString::create("Bench"), 3)
                      ->entityIdValue();
        // The id is already copied into a plain int, so the autoreleased models can go before any
        // timing starts.
        ReleasePool::current().drain();
    }
    ~Store() {
        // Both stores are closed before their folder is deleted under them.
        SQLDataStore::closeForTesting();
        SettingsStore::getInstance()->close();
        std::filesystem::remove_all(root);
    }
};

// Starts a play of 36 equations (half of them correct) and answers every one.
RefArray* startPlayAndAnswer(int learner) {
    SkillTypeFacade* skillTypes = FacadeFactory::getSharedSkillTypeFacadeInstance();
    auto* topic = dynamic_cast<TopicResultSubTypeModel*>(
        FacadeFactory::getSharedTopicResultSubTypeFacadeInstance()->findByEntityId(BoxedInteger::create(1)));
    EquationGeneratorResponse* response = makeAutoreleased<EquationGeneratorResponse>();
    response->initWithTopicResultSubType(topic);
    RefArray* answers = RefArray::create();
    for (int skillTypeId : kSkillTypes) {
        auto* skillType = dynamic_cast<SkillTypeModel*>(skillTypes->findByEntityId(BoxedInteger::create(skillTypeId)));
        for (int i = 0; i < kAnswersPerSkillType; ++i) {
            // Even indexes are correct: 0, 2, 4, 6, 8 and 10, so 6 of each 12 and 18 of the whole
            // 36. The summary's two totals of 12 / 2 = 6 rely on this split.
            const bool correct = i % 2 == 0;
            Equation* equation = tablesEquation(skillType, correct);
            response->getEquations()->append(equation);
            GameLogModel* log = GameLogModel::create();
            // The answer and the response hold the same Equation object, so whatever the start of
            // the play sets on it can be seen through the answer when the play ends.
            log->setEquationObject(equation);
            log->setResult(BoxedInteger::create(correct ? 1 : 0));
            answers->append(log);
        }
        EquationSummary* summary = makeAutoreleased<EquationSummary>();
        summary->initWithSkillTypeAndAnswersAndAllAnswersAndGeneratorAndTotalCorrectAnswersAndTotalWrongAnswers(
            skillType, nullptr, nullptr, kAnswersPerSkillType / 2, kAnswersPerSkillType / 2);
        response->getEquationsSummaries()->append(summary);
    }
    // The play is started last, once the response holds all 36 equations and the three summaries.
    FacadeFactory::getSharedGamePlayFacadeInstance()->startGamePlayForEquationsForStudent(response,
                                                                                         BoxedInteger::create(learner));
    return answers;
}

void endPlay(int learner, RefArray* answers) {
    FacadeFactory::getSharedGamePlayFacadeInstance()->endGamePlayAndShouldUpdateStoryProgressForStudentWithGameOverReason(
        5, true, BoxedInteger::create(learner), kEndReasonWin, answers);
}

// range(0): earlier plays of the learner (36 answers each) already stored.
void BM_EndOfPlayTransaction(benchmark::State& state) {
    Store store;
    NotificationHub::getInstance()->removeEveryObserver();
    // These plays are ended but not taken back, so an argument of 100 leaves 3,600 answers in the
    // store before the first timed iteration.
    for (int64_t i = 0; i < state.range(0); ++i) {
        RefPtr<RefArray> answers(startPlayAndAnswer(store.learner));
        endPlay(store.learner, answers.get());
        // The reference is dropped before the drain, so that a finished play's objects can be
        // freed in its own round instead of piling up.
        answers.reset();
        ReleasePool::current().drain();
    }
    for (auto _ : state) {
        // Building and starting the play stay outside the clock; only endPlay is timed.
        state.PauseTiming();
        RefPtr<RefArray> answers(startPlayAndAnswer(store.learner));
        state.ResumeTiming();
        endPlay(store.learner, answers.get());
        state.PauseTiming();
        answers.reset();
        // The play just ended is taken back, so that the history stays at the requested length
        // however many iterations the library runs.
        forgetNewestPlay();
        ReleasePool::current().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EndOfPlayTransaction)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same rows, each written once, by prepared statements in one transaction.
void BM_PlainSqliteLoop(benchmark::State& state) {
    Store store;
    sqlite3* db = nullptr;
    // A second connection to the file that Store created. Without the create flag, a wrong path
    // gives an error instead of a new, empty database.
    sqlite3_open_v2((store.root + "/tessavon-db.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // This setting belongs to a connection, so it has to be made on this one as well.
    sqlite3_exec(db, "pragma synchronous=FULL", nullptr, nullptr, nullptr);
    // Statements are compiled once, before the loop, which keeps SQL parsing out of the timing.
    auto prepare = [db](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        return statement;
    };
    sqlite3_stmt* log = prepare(
        "insert into GameLogs (desiredAnswer, duration, equation, result, gamePlaySkillId) values (?,?,?,?,?)");
    sqlite3_stmt* play =
        prepare("update GamePlays set endDate = ?, duration = ?, status = ?, totalCandiesCollected = ? where entityId = ?");
    sqlite3_stmt* skill = prepare(
        "update GamePlaySkills set speed = ?, accuracy = ?, wrongAnswers = ?, correctAnswers = ?, totalWrongAnswers "
        "= ?, totalCorrectAnswers = ? where entityId = ?");
    sqlite3_stmt* summary = prepare(
        "update StudentSkillSummaries set correctAnswers = ?, wrongAnswers = ?, speed = ?, accuracy = ?, status = ? "
        "where entityId = ?");
    sqlite3_stmt* learner = prepare("update Students set totalCandies = ? where entityId = ?");
    sqlite3_stmt* scene =
        prepare("update StudentScenes set isCurrent = ?, status = ?, completedAttempts = ? where entityId = ?");
    sqlite3_stmt* world = prepare("update StudentWorlds set isCurrent = ?, status = ? where entityId = ?");
    sqlite3_stmt* level = prepare("update StudentLevels set currentLevel = currentLevel + 1 where studentId = ?");
    auto run = [](sqlite3_stmt* statement) {
        // One step completes an insert or update, as it returns no rows. The reset must follow,
        // because SQLite refuses new bindings on a statement that has been stepped and not reset.
        sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    };
    // The updates below address play 1 and skill rows 1 to 3. SQLite reports no error for an
    // update that matches nothing, so without such rows the loop would quietly time less work.
    for (int i = 0; i < 3; ++i) sqlite3_exec(db, "insert into GamePlaySkills (gamePlayId, skillTypeId) values (1, 16)", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "insert into GamePlays (status, studentId) values ('IN_PROGRESS', 1)", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        // One transaction covers 82 statements: 36 + 1 + 6 + 1 + 33 + 4 + 1. Without it each would
        // commit, and sync, on its own.
        sqlite3_exec(db, "begin;", nullptr, nullptr, nullptr);
        for (int i = 0; i < 36; ++i) {
            sqlite3_bind_text(log, 1, "12", -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(log, 2, 0);
            sqlite3_bind_text(log, 3, "6x2", -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(log, 4, i % 2);
            sqlite3_bind_int(log, 5, 1 + i / 12);
            // Spreads the answers over the three skill rows: i from 0 to 11 gives 1, 12 to 23
            // gives 2, and 24 to 35 gives 3.
            run(log);
        }
        sqlite3_bind_int64(play, 1, 1700000120);
        sqlite3_bind_int(play, 2, 120);
        sqlite3_bind_text(play, 3, "PLAY_ENDED", -1, SQLITE_TRANSIENT);
        // 18 is the number of answers above with result 1, those with an odd i.
        sqlite3_bind_int(play, 4, 18);
        sqlite3_bind_int(play, 5, 1);
        run(play);
        for (int s = 1; s <= 3; ++s) {
            // The first six parameters are the values, all 6, and the seventh is the row's id.
            for (int column = 1; column <= 6; ++column) sqlite3_bind_int(skill, column, 6);
            sqlite3_bind_int(skill, 7, s);
            run(skill);
            for (int column = 1; column <= 4; ++column) sqlite3_bind_int(summary, column, 6);
            sqlite3_bind_text(summary, 5, "IN_PROGRESS", -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(summary, 6, s);
            run(summary);
        }
        sqlite3_bind_int(learner, 1, 18);
        sqlite3_bind_int(learner, 2, 1);
        run(learner);
        for (int row = 1; row <= 33; ++row) {
            sqlite3_bind_int(scene, 1, row == 2 ? 1 : 0);
            sqlite3_bind_text(scene, 2, "IN_PROGRESS", -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(scene, 3, 1);
            sqlite3_bind_int(scene, 4, row);
            run(scene);
        }
        for (int row = 1; row <= 4; ++row) {
            sqlite3_bind_int(world, 1, row == 1 ? 1 : 0);
            sqlite3_bind_text(world, 2, "IN_PROGRESS", -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(world, 3, row);
            run(world);
        }
        sqlite3_bind_int(level, 1, 1);
        run(level);
        // The commit is inside the timed iteration, so its sync is counted. The 36 answers stay,
        // so GameLogs grows with each iteration, while the updates rewrite the same rows.
        sqlite3_exec(db, "commit;", nullptr, nullptr, nullptr);
    }
    // sqlite3_close fails while statements are still open, so they are finalized first. Store was
    // declared first and is destroyed last, after this connection is closed.
    for (sqlite3_stmt* statement : {log, play, skill, summary, learner, scene, world, level}) sqlite3_finalize(statement);
    sqlite3_close(db);
}
BENCHMARK(BM_PlainSqliteLoop)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
