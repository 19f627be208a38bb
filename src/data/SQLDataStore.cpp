#include "data/SQLDataStore.h"

#include <cstring>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <vector>

#include "app/CLSLOG.h"
#include "data/FacadeFactory.h"
#include "data/SQLSchema.h"
#include "data/facades/DomainFacade.h"
#include "data/facades/GameLogFacade.h"
#include "data/facades/GamePlayEquationFacade.h"
#include "data/facades/GamePlayFacade.h"
#include "data/facades/GamePlaySkillFacade.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/ResultSubTypeFacade.h"
#include "data/facades/ResultTypeFacade.h"
#include "data/facades/SceneFacade.h"
#include "data/facades/SkillFacade.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/facades/StudentDomainFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/StudentLevelFacade.h"
#include "data/facades/StudentResultTypeFacade.h"
#include "data/facades/StudentSceneFacade.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/facades/StudentWorldFacade.h"
#include "data/facades/TopicFacade.h"
#include "data/facades/TopicResultSubTypeFacade.h"
#include "data/facades/TopicResultSubTypeSkillTypesFacade.h"
#include "data/facades/UserEmailLogFacade.h"
#include "data/facades/UserFacade.h"
#include "data/facades/WorldFacade.h"
#include "data/sql/SqlTransaction.h"
#include "engine/FileAccess.h"

const char* const SQLDataStore::kDatabaseFileName = "tessavon-db.sqlite";
const char* const SQLDataStore::kShippedDatabaseAsset = "Assets/db/tessavon-db.sqlite";

namespace {
std::mutex connectionMutex;
SqlDatabase sharedConnection;

const char kSqliteHeader[] = "SQLite format 3";  // 16 bytes with its terminating zero

bool looksLikeDatabase(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= sizeof(kSqliteHeader) && std::memcmp(bytes.data(), kSqliteHeader, sizeof(kSqliteHeader)) == 0;
}

// One facade of the bootstrap order, with the tables it creates. A facade
// that is not installed yet still gets its tables, from the same statements.
struct BootstrapStep {
    std::function<BaseFacade*()> facade;
    std::vector<const char*> tables;
};

const std::vector<BootstrapStep>& bootstrapOrder() {
    using F = FacadeFactory;
    static const std::vector<BootstrapStep> steps = {
        {[] { return static_cast<BaseFacade*>(F::getSharedDomainFacadeInstance()); }, {SQLSchema::kDomains}},
        {[] { return static_cast<BaseFacade*>(F::getSharedStudentSceneFacadeInstance()); }, {SQLSchema::kStudentScenes}},
        {[] { return static_cast<BaseFacade*>(F::getSharedStudentDomainFacadeInstance()); }, {SQLSchema::kStudentDomains}},
        {[] { return static_cast<BaseFacade*>(F::getSharedStudentSkillSummaryFacadeInstance()); },
         {SQLSchema::kStudentSkillSummaries}},
        {[] { return static_cast<BaseFacade*>(F::getSharedStudentFacadeInstance()); }, {SQLSchema::kStudents}},
        {[] { return static_cast<BaseFacade*>(F::getSharedGamePlayFacadeInstance()); }, {SQLSchema::kGamePlays}},
        {[] { return static_cast<BaseFacade*>(F::getSharedGamePlaySkillFacadeInstance()); }, {SQLSchema::kGamePlaySkills}},
        {[] { return static_cast<BaseFacade*>(F::getSharedTopicResultSubTypeSkillTypesFacadeInstance()); }, {}},
        {[] { return static_cast<BaseFacade*>(F::getSharedStudentLevelFacadeInstance()); }, {SQLSchema::kStudentLevels}},
        {[] { return static_cast<BaseFacade*>(F::getSharedSkillTypeFacadeInstance()); },
         {SQLSchema::kSkillTypes, SQLSchema::kParallelSkillTypes}},
        {[] { return static_cast<BaseFacade*>(F::getSharedResultSubTypeFacadeInstance()); }, {SQLSchema::kResultSubTypes}},
        {[] { return static_cast<BaseFacade*>(F::getSharedSkillFacadeInstance()); },
         {SQLSchema::kSkills, SQLSchema::kGradeSkills}},
        {[] { return static_cast<BaseFacade*>(F::getSharedResultTypeFacadeInstance()); }, {SQLSchema::kResultTypes}},
        {[] { return static_cast<BaseFacade*>(F::getSharedWorldFacadeInstance()); }, {SQLSchema::kWorlds}},
        {[] { return static_cast<BaseFacade*>(F::getSharedGradeFacadeInstance()); }, {SQLSchema::kGrades}},
        {[] { return static_cast<BaseFacade*>(F::getSharedTopicFacadeInstance()); }, {SQLSchema::kTopics}},
        {[] { return static_cast<BaseFacade*>(F::getSharedUserFacadeInstance()); }, {SQLSchema::kUsers}},
        {[] { return static_cast<BaseFacade*>(F::getSharedSceneFacadeInstance()); }, {SQLSchema::kScenes}},
        {[] { return static_cast<BaseFacade*>(F::getSharedTopicResultSubTypeFacadeInstance()); },
         {SQLSchema::kTopicResultSubTypes}},
        {[] { return static_cast<BaseFacade*>(F::getSharedStudentResultTypeFacadeInstance()); },
         {SQLSchema::kStudentResultTypes}},
        {[] { return static_cast<BaseFacade*>(F::getSharedUserEmailLogFacadeInstance()); }, {SQLSchema::kUserEmailLogs}},
        {[] { return static_cast<BaseFacade*>(F::getSharedStudentWorldFacadeInstance()); }, {SQLSchema::kStudentWorlds}},
        {[] { return static_cast<BaseFacade*>(F::getSharedGameLogFacadeInstance()); }, {SQLSchema::kGameLogs}},
        {[] { return static_cast<BaseFacade*>(F::getSharedGamePlayEquationFacadeInstance()); },
         {SQLSchema::kGamePlayEquations}},
    };
    return steps;
}
}  // namespace

std::string SQLDataStore::databasePath() { return FileAccess::getInstance()->getWritablePath() + kDatabaseFileName; }

SqlDatabase SQLDataStore::getDatabase() {
    std::lock_guard<std::mutex> lock(connectionMutex);
    return sharedConnection;
}

void SQLDataStore::closeForTesting() {
    std::lock_guard<std::mutex> lock(connectionMutex);
    sharedConnection = SqlDatabase();
}

bool SQLDataStore::installShippedCopy(const std::string& path, bool replacing) {
    FileAccess* files = FileAccess::getInstance();
    std::vector<unsigned char> bytes;
    files->getBytesFromFile(kShippedDatabaseAsset, bytes);
    if (!looksLikeDatabase(bytes)) {
        // Never trade a learner's data (or a usable empty database) for a bad copy.
        CLSLOG("The shipped database %s is missing or not a database (%zu bytes); %s", kShippedDatabaseAsset,
               bytes.size(), replacing ? "keeping the database in place" : "opening an empty database");
        return false;
    }
    if (!files->writeBytesToFile(path, bytes)) {
        CLSLOG("Could not install the shipped database at %s; %s", path.c_str(),
               replacing ? "keeping the database in place" : "opening an empty database");
        return false;
    }
    // A journal left by the replaced file would be rolled back into the new one.
    files->removeFile(path + "-journal");
    files->removeFile(path + "-wal");
    files->removeFile(path + "-shm");
    return true;
}

void SQLDataStore::bootstrapTables() {
    SqlDatabase database = getDatabase();
    // One commit for every table and index a new or older database lacks.
    SqlTransaction transaction(database);
    for (const BootstrapStep& step : bootstrapOrder()) {
        if (BaseFacade* facade = step.facade()) {
            facade->bootstrapTable();
        } else {
            for (const char* sql : step.tables) database.execute(sql);
        }
    }
    transaction.commit();
}

void SQLDataStore::bootstrapPersistantStoreIfRequired(bool force) {
    FileAccess* files = FileAccess::getInstance();
    const std::string path = databasePath();
    const bool exists = files->isFileExist(path);
    if (!exists || force) installShippedCopy(path, exists);
    CLSLOG("Final Database Path %s", path.c_str());

    SqlDatabase opened = SqlDatabase::open(path);
    {
        std::lock_guard<std::mutex> lock(connectionMutex);
        sharedConnection = opened;
    }
    bootstrapTables();
}
