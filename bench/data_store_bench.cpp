// The learner store at launch (install check, open, every table's bootstrap),
// typical facade reads (a learner's current world, the next skill type to
// test, a skill type by id) and where one statement's cost goes: preparing
// it, the database file's read lock, and the statement's own work. Runs on a
// temporary data folder holding the shipped database.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/facades/SQLStudentSkillSummaryFacade.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/facades/StudentDomainFacade.h"
#include "data/facades/StudentLevelFacade.h"
#include "data/facades/StudentResultTypeFacade.h"
#include "data/facades/StudentWorldFacade.h"
#include "data/models/StudentWorldModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "data/sql/SqlReadScope.h"
#include "data/sql/SqlStatement.h"
#include "engine/BoxedValues.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"

namespace {

// One data folder for the whole run, with the shipped database installed and
// one learner in grade 3 of the core curriculum.
class BenchStore {
public:
    static BenchStore& instance() {
        static BenchStore store;
        return store;
    }
    int learner() const { return learner_; }
    const std::string& folder() const { return folder_; }

private:
    BenchStore() {
        EngineThread::bindToCurrentThread();
        char pattern[] = "/tmp/data-store-bench-XXXXXX";
        folder_ = mkdtemp(pattern);
        FileAccess* files = FileAccess::getInstance();
        files->setWritablePath(folder_ + "/");
        files->addSearchPath(std::string(Q2_ASSETS_DIR) + "/");
        if (!FacadeFactory::getSharedStudentSkillSummaryFacadeInstance()) {
            auto* summaries = new SQLStudentSkillSummaryFacade();
            FacadeFactory::install<StudentSkillSummaryFacade>(summaries);
            summaries->release();
        }
        SQLDataStore::bootstrapPersistantStoreIfRequired(false);

        SqlDatabase db = SQLDataStore::getDatabase();
        SqlStatement insert = db.prepare(
            "insert into Students (firstname, lastname, login, totalCandies, primaryCoachId, gradeId) values "
            "('bench', 'bench', 'bench', 0, 1, 3)");
        insert.execute();
        learner_ = static_cast<int>(db.lastInsertRowId());
        BoxedInteger* id = BoxedInteger::create(learner_);
        FacadeFactory::getSharedStudentWorldFacadeInstance()->bootstrapForStudent(id, false);
        FacadeFactory::getSharedStudentLevelFacadeInstance()->bootstrapForStudent(id);
        FacadeFactory::getSharedStudentDomainFacadeInstance()->bootstrapForStudent(id);
        FacadeFactory::getSharedStudentResultTypeFacadeInstance()->bootstrapForStudent(id);
        FacadeFactory::getSharedStudentSkillSummaryFacadeInstance()->bootstrapForStudent(id);
        FacadeFactory::getSharedStudentWorldFacadeInstance()->makeCurrentForWithWorldName(id, BoxedString::create("Magic"));
        ReleasePool::current().drain();
    }
    ~BenchStore() {
        SQLDataStore::closeForTesting();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string folder_;
    int learner_ = 0;
};

// Launch with the database in place: the existence check, the open and the
// 24 facade bootstraps.
void BM_OpenStoreWarm(benchmark::State& state) {
    BenchStore::instance();
    for (auto _ : state) {
        SQLDataStore::bootstrapPersistantStoreIfRequired(false);
        ReleasePool::current().drain();
    }
}
BENCHMARK(BM_OpenStoreWarm)->Unit(benchmark::kMillisecond);

// First launch on a device: copying the shipped file in as well.
void BM_OpenStoreFirstInstall(benchmark::State& state) {
    const std::string path = BenchStore::instance().folder() + "/first/";
    std::filesystem::create_directories(path);
    FileAccess* files = FileAccess::getInstance();
    const std::string normal = files->getWritablePath();
    for (auto _ : state) {
        state.PauseTiming();
        SQLDataStore::closeForTesting();
        std::filesystem::remove(path + SQLDataStore::kDatabaseFileName);
        files->setWritablePath(path);
        state.ResumeTiming();
        SQLDataStore::bootstrapPersistantStoreIfRequired(false);
    }
    files->setWritablePath(normal);
    SQLDataStore::bootstrapPersistantStoreIfRequired(false);
    ReleasePool::current().drain();
}
BENCHMARK(BM_OpenStoreFirstInstall)->Unit(benchmark::kMillisecond);

void BM_CurrentWorldOfLearner(benchmark::State& state) {
    BoxedInteger* learner = BoxedInteger::create(BenchStore::instance().learner());
    learner->retain();
    StudentWorldFacade* worlds = FacadeFactory::getSharedStudentWorldFacadeInstance();
    for (auto _ : state) {
        StudentWorldModel* current = worlds->getCurrentWorldFor(learner);
        benchmark::DoNotOptimize(current);
        ReleasePool::current().drain();
    }
    learner->release();
}
BENCHMARK(BM_CurrentWorldOfLearner)->Unit(benchmark::kMicrosecond);

void BM_NextSkillTypeOfLearner(benchmark::State& state) {
    BoxedInteger* learner = BoxedInteger::create(BenchStore::instance().learner());
    learner->retain();
    SkillTypeFacade* skillTypes = FacadeFactory::getSharedSkillTypeFacadeInstance();
    for (auto _ : state) {
        SkillTypeModel* next = skillTypes->findSkillTypeToBeTested(learner);
        benchmark::DoNotOptimize(next);
        ReleasePool::current().drain();
    }
    learner->release();
}
BENCHMARK(BM_NextSkillTypeOfLearner)->Unit(benchmark::kMicrosecond);

// The one-row lookup every relation getter uses.
void BM_SkillTypeByEntityId(benchmark::State& state) {
    BenchStore::instance();
    BoxedInteger* id = BoxedInteger::create(30);
    id->retain();
    SkillTypeFacade* skillTypes = FacadeFactory::getSharedSkillTypeFacadeInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(skillTypes->findByEntityId(id));
        ReleasePool::current().drain();
    }
    id->release();
}
BENCHMARK(BM_SkillTypeByEntityId)->Unit(benchmark::kMicrosecond);

// One row of 24 columns, read by SQLite alone, the statement prepared anew
// for every read (as before statements were kept).
void BM_OneRowPreparedEachTime(benchmark::State& state) {
    BenchStore::instance();
    SqlDatabase database = SQLDataStore::getDatabase();
    const char* sql = "select * from SkillTypes where entityId = ?";
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database.handle(), sql, -1, &statement, nullptr);
        sqlite3_bind_int(statement, 1, 30);
        while (sqlite3_step(statement) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(statement, 0));
        sqlite3_finalize(statement);
    }
}
BENCHMARK(BM_OneRowPreparedEachTime)->Unit(benchmark::kMicrosecond);

// The same through the adaptor's kept statement: the read lock is taken and
// let go around it.
void BM_OneRowKeptStatement(benchmark::State& state) {
    BenchStore::instance();
    SqlDatabase database = SQLDataStore::getDatabase();
    for (auto _ : state) {
        SqlStatement statement = database.prepare("select * from SkillTypes where entityId = ?");
        statement << 30;
        benchmark::DoNotOptimize(statement.readInt());
    }
}
BENCHMARK(BM_OneRowKeptStatement)->Unit(benchmark::kMicrosecond);

// The same while a read scope holds the lock: the difference to the one
// above is the cost of the lock.
void BM_OneRowKeptStatementUnderOneReadLock(benchmark::State& state) {
    BenchStore::instance();
    SqlDatabase database = SQLDataStore::getDatabase();
    SqlReadScope scope(database);
    for (auto _ : state) {
        SqlStatement statement = database.prepare("select * from SkillTypes where entityId = ?");
        statement << 30;
        benchmark::DoNotOptimize(statement.readInt());
    }
}
BENCHMARK(BM_OneRowKeptStatementUnderOneReadLock)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
