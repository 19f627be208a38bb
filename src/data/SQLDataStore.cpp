#include "data/SQLDataStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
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
#include "data/sql/SqlException.h"
#include "engine/EpochClock.h"
#include "data/sql/SqlTransaction.h"
#include "engine/FileAccess.h"
#include "engine/WriteBatch.h"

const char* const SQLDataStore::kDatabaseFileName = "tessavon-db.sqlite";
const char* const SQLDataStore::kShippedDatabaseAsset = "Assets/db/tessavon-db.sqlite";

namespace {
std::mutex connectionMutex;
SqlDatabase sharedConnection;
bool connectionInMemory = false;
unsigned escapedFailures = 0;
std::string lastEscaped;
unsigned fallbacksToMemory = 0;
std::string lastFallback;

// Under connectionMutex.
void noteFallbackToMemory(const std::string& reason) {
    ++fallbacksToMemory;
    lastFallback = reason;
}

const char kSqliteHeader[] = "SQLite format 3";  // 16 bytes with its terminating zero

const char* const kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

bool looksLikeDatabase(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= sizeof(kSqliteHeader) && std::memcmp(bytes.data(), kSqliteHeader, sizeof(kSqliteHeader)) == 0;
}

// The size of the regular file at exactly this path, -1 when there is none.
long long sizeOfFileAt(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return -1;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<long long>(size);
}

std::uint32_t bigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

// Damage the header shows before SQLite reads a page, "" when none:
// - a header that counts more pages than the file holds: the file lost its
//   end, which SQLite reports only once a lost page is read;
// - a write version SQLite never writes (1 and 2 only), which it takes for
//   a newer format and opens read-only, so that no progress is ever saved.
std::string damageInHeader(const std::string& path) {
    // A journal left by a crash restores the file's pages when it is opened.
    if (sizeOfFileAt(path + "-journal") > 0 || sizeOfFileAt(path + "-wal") > 0) return "";
    unsigned char header[100];
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof(header))) return "";
    if (std::memcmp(header, kSqliteHeader, sizeof(kSqliteHeader)) != 0) return "";
    const unsigned writeVersion = header[18];
    if (writeVersion != 1 && writeVersion != 2) {
        return "its header's write version is " + std::to_string(writeVersion) + ", which opens it read-only";
    }
    // The page count is valid only while the change counter matches its copy.
    if (bigEndian(header + 24, 4) != bigEndian(header + 92, 4)) return "";
    const std::uint32_t pageSizeField = bigEndian(header + 16, 2);
    const long long pageSize = pageSizeField == 1 ? 65536 : pageSizeField;
    const long long pages = bigEndian(header + 28, 4);
    return pages > 0 && sizeOfFileAt(path) < pageSize * pages ? "the file is shorter than its header says" : "";
}

int installLockWaitMilliseconds = SqlDatabase::kBusyTimeoutMilliseconds;

// An advisory lock on a folder that other processes of the app take too; let
// go when it goes away. Without a folder to lock it locks nothing. Another
// process may hold it through a whole step (its first frame may wait on its
// input): past the wait, the lock is done without, with one log line, and an
// install's link still never replaces a file put there first.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) return;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(installLockWaitMilliseconds);
        for (;;) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
            if (errno != EWOULDBLOCK && errno != EINTR) break;
            if (std::chrono::steady_clock::now() >= until) {
                CLSLOG("The data folder %s stayed locked by another process for %d ms: going on without its lock",
                       folder.c_str(), installLockWaitMilliseconds);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::close(fd_);
        fd_ = -1;
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // lets the lock go
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

// A database installed while a write batch is open: the connection is a
// copy in memory until the batch closes, and the file is then written whole
// with what the batch changed (one sync, its folder's with the batch's),
// where a commit in place would sync the journal twice, the folder and the
// file. The folder stays locked until then, so that another process installs
// nothing meanwhile; a crash before leaves no database, and the next launch
// installs one.
class PendingInstall : public WriteBatch::Member {
public:
    static PendingInstall& instance() {
        static PendingInstall* pending = new PendingInstall();  // a pool job may outlive the statics
        return *pending;
    }
    // Holds the folder's lock while a copy is pending (null otherwise).
    std::unique_ptr<FolderLock>& lock() { return lock_; }
    bool isPendingAt(const std::string& path) const { return memory_ && path_ == path; }
    const SqlDatabase& connection() const { return memory_; }

    // The database at `path` is `bytes` with what the batch changes; false
    // (nothing pending) when the bytes open as no database.
    bool begin(const std::string& path, const std::vector<unsigned char>& bytes) {
        try {
            memory_ = SqlDatabase::openImage(bytes);
        } catch (const SqlException& error) {
            CLSLOG("The shipped database does not open: %s", error.what());
            drop();
            return false;
        }
        path_ = path;
        WriteBatch::join(this);
        return true;
    }
    // Forgets the copy without writing it (a closed store).
    void drop() {
        memory_ = SqlDatabase();
        lock_.reset();
    }
    void endBatch() override;

private:
    PendingInstall() = default;
    std::unique_ptr<FolderLock> lock_;
    SqlDatabase memory_;
    std::string path_;
};

std::string utcStamp() {
    std::time_t now = static_cast<std::time_t>(EpochClock::nowEpochSeconds());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &parts);
    return text;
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

bool SQLDataStore::databaseFileExists() { return sizeOfFileAt(databasePath()) > 0; }

SqlDatabase SQLDataStore::getDatabase() {
    std::lock_guard<std::mutex> lock(connectionMutex);
    return sharedConnection;
}

void SQLDataStore::setInstallLockWaitForTesting(int milliseconds) { installLockWaitMilliseconds = milliseconds; }

void SQLDataStore::closeForTesting() {
    PendingInstall::instance().drop();
    std::lock_guard<std::mutex> lock(connectionMutex);
    sharedConnection = SqlDatabase();
}

bool SQLDataStore::readShippedCopy(std::vector<unsigned char>& bytes) {
    FileAccess::getInstance()->getBytesFromFile(kShippedDatabaseAsset, bytes);
    if (looksLikeDatabase(bytes)) return true;
    CLSLOG("The shipped database %s is missing or not a database (%zu bytes)", kShippedDatabaseAsset, bytes.size());
    return false;
}

std::string SQLDataStore::keepDatabaseAside(const std::string& stem) {
    FileAccess* files = FileAccess::getInstance();
    const std::string database = databasePath();
    const std::string base = files->getWritablePath() + stem + "-" + utcStamp();
    // Two copies kept within one second keep different names.
    std::string kept = base + ".sqlite";
    for (int n = 2; sizeOfFileAt(kept) >= 0; ++n) kept = base + "-" + std::to_string(n) + ".sqlite";
    if (!files->renameFile(database, kept)) return "";
    // The journal belongs with the file it was written for.
    for (const char* suffix : kJournalSuffixes) {
        if (sizeOfFileAt(database + suffix) >= 0) files->renameFile(database + suffix, kept + suffix);
    }
    return kept;
}

bool SQLDataStore::installShippedCopy(const std::string& path, bool replacing) {
    std::vector<unsigned char> bytes;
    if (!readShippedCopy(bytes)) {
        // Never trade a learner's data for a bad copy.
        if (replacing) CLSLOG("The shipped database was not installed: keeping the database in place");
        return false;
    }
    FileAccess* files = FileAccess::getInstance();
    if (replacing) {
        if (!files->writeBytesToFile(path, bytes)) {
            CLSLOG("Could not install the shipped database at %s; keeping the database in place", path.c_str());
            return false;
        }
        removeJournalsOf(path);
        return true;
    }
    // No database was there, but another process on the same folder may
    // install one at the same time: the first one's file stays, and the other
    // opens it. The folder is locked meanwhile, so that no one replaces, or
    // removes the journal of, a database another process has just installed
    // and opened.
    PendingInstall& pending = PendingInstall::instance();
    std::unique_ptr<FolderLock> lock = std::move(pending.lock());
    if (!lock) lock = std::make_unique<FolderLock>(files->getWritablePath());
    pending.drop();
    if (sizeOfFileAt(path) > 0) {
        CLSLOG("The learner database %s was installed meanwhile by another process: it is used", path.c_str());
        return true;
    }
    removeJournalsOf(path);
    files->removeLeftoverTemporaries(path);
    std::error_code ignored;
    const bool entryThere = std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
    if (!entryThere && WriteBatch::isOpen() && pending.begin(path, bytes)) {
        pending.lock() = std::move(lock);
        return true;
    }
    // An empty file counts as none and is replaced; any other file is never.
    if (entryThere) {
        if (files->writeBytesToFile(path, bytes)) return true;
    } else {
        switch (files->writeBytesToNewFile(path, bytes)) {
            case FileAccess::NewFile::Written:
                return true;
            case FileAccess::NewFile::AlreadyThere:  // put there by a process that took no lock
                CLSLOG("The learner database %s was installed meanwhile by another process: it is used", path.c_str());
                return true;
            case FileAccess::NewFile::Failed:
                break;
        }
    }
    CLSLOG("Could not install the shipped database at %s", path.c_str());
    return false;
}

void SQLDataStore::removeJournalsOf(const std::string& path) {
    for (const char* suffix : kJournalSuffixes) FileAccess::getInstance()->removeFile(path + suffix);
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

void SQLDataStore::openAndBootstrap(const std::string& path) {
    PendingInstall& pending = PendingInstall::instance();
    SqlDatabase opened = pending.isPendingAt(path) ? pending.connection() : SqlDatabase::open(path);
    {
        std::lock_guard<std::mutex> lock(connectionMutex);
        sharedConnection = opened;
        connectionInMemory = path == ":memory:";
    }
    bootstrapTables();
}

void PendingInstall::endBatch() {
    if (!memory_) return;
    SqlDatabase memory = memory_;
    memory_ = SqlDatabase();
    bool current = false;
    {
        std::lock_guard<std::mutex> lock(connectionMutex);
        current = sharedConnection.sharesConnectionWith(memory);
    }
    // A worker's transaction on the copy ends first (it holds the connection).
    std::vector<unsigned char> bytes = memory.image();
    FileAccess::NewFile made = FileAccess::NewFile::Failed;
    if (current && !bytes.empty()) made = FileAccess::getInstance()->writeBytesToNewFile(path_, bytes);
    lock_.reset();
    if (!current) return;  // the store was replaced or closed meanwhile
    std::string reason;
    if (made == FileAccess::NewFile::Written) {
        try {
            SqlDatabase opened = SqlDatabase::open(path_);
            // A worker that still holds the copy cannot write where no one reads.
            memory.execute("PRAGMA query_only = 1;");
            std::lock_guard<std::mutex> lock(connectionMutex);
            sharedConnection = opened;
            return;
        } catch (const SqlException& error) {
            CLSLOG("The installed learner database %s does not open: %s", path_.c_str(), error.what());
            reason = "the installed learner database does not open: " + std::string(error.what());
        }
    } else if (made == FileAccess::NewFile::AlreadyThere) {
        CLSLOG("The learner database %s was installed meanwhile by a process that took no lock", path_.c_str());
        reason = "another process put a learner database in place of the one this run installed";
    } else {
        CLSLOG("Could not install the shipped database at %s", path_.c_str());
        reason = "the shipped database could not be installed";
    }
    CLSLOG("This run keeps the learners' data in memory only");
    std::lock_guard<std::mutex> lock(connectionMutex);
    connectionInMemory = true;
    noteFallbackToMemory(reason);
}

bool SQLDataStore::isInMemory() {
    std::lock_guard<std::mutex> lock(connectionMutex);
    return connectionInMemory && sharedConnection;
}

void SQLDataStore::noteEscapedFailure(const std::string& what) {
    std::lock_guard<std::mutex> lock(connectionMutex);
    ++escapedFailures;
    lastEscaped = what;
}

unsigned SQLDataStore::escapedFailureCount() {
    std::lock_guard<std::mutex> lock(connectionMutex);
    return escapedFailures;
}

std::string SQLDataStore::lastEscapedFailure() {
    std::lock_guard<std::mutex> lock(connectionMutex);
    return lastEscaped;
}

unsigned SQLDataStore::fallbackToMemoryCount() {
    std::lock_guard<std::mutex> lock(connectionMutex);
    return fallbacksToMemory;
}

std::string SQLDataStore::lastFallbackToMemory() {
    std::lock_guard<std::mutex> lock(connectionMutex);
    return lastFallback;
}

bool SQLDataStore::isCorruption(const SqlException& error) {
    return error.code() == SQLITE_CORRUPT || error.code() == SQLITE_NOTADB;
}

void SQLDataStore::continueInMemory(const std::string& reason) {
    CLSLOG("No learner database could be opened (%s): this run keeps the learners' data in memory only",
           reason.c_str());
    try {
        openAndBootstrap(":memory:");
    } catch (const SqlException& error) {
        CLSLOG("Not even an in-memory database opened: %s", error.what());
        std::lock_guard<std::mutex> lock(connectionMutex);
        sharedConnection = SqlDatabase();
    }
    std::lock_guard<std::mutex> lock(connectionMutex);
    noteFallbackToMemory("no learner database could be opened: " + reason);
}

// The corrupt file is kept aside before anything is written: with no shipped
// copy to put in its place, it stays where it is.
bool SQLDataStore::replaceCorruptDatabase(const std::string& path, const std::string& why) {
    std::vector<unsigned char> bytes;
    if (!readShippedCopy(bytes)) {
        CLSLOG("The learner database %s is corrupt (%s) and stays in place: there is no shipped one to install",
               path.c_str(), why.c_str());
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(connectionMutex);
        sharedConnection = SqlDatabase();
    }
    const std::string kept = keepDatabaseAside("tessavon-db-corrupt");
    if (kept.empty()) {
        CLSLOG("The learner database %s is corrupt (%s) and could not be kept aside: it stays in place", path.c_str(),
               why.c_str());
        return false;
    }
    CLSLOG("The learner database is corrupt (%s): it is kept as %s and the shipped database is installed",
           why.c_str(), kept.c_str());
    return installShippedCopy(path, false);
}

void SQLDataStore::bootstrapPersistantStoreIfRequired(bool force) {
    const std::string path = databasePath();
    const long long size = sizeOfFileAt(path);
    if (size == 0) CLSLOG("The learner database %s is an empty file: it counts as none", path.c_str());
    // A write of the file killed before its link or rename leaves its
    // temporary beside it (the install of a missing file removes those itself).
    if (size > 0) FileAccess::getInstance()->removeLeftoverTemporaries(path);
    bool onDisk = size > 0;
    if (!onDisk || force) {
        if (installShippedCopy(path, onDisk)) onDisk = true;
    }
    if (onDisk) {
        const std::string damage = damageInHeader(path);
        if (!damage.empty()) onDisk = replaceCorruptDatabase(path, damage);
    }
    CLSLOG("Final Database Path %s", path.c_str());
    if (!onDisk) {
        continueInMemory(size < 0 ? "there is none at its path and none could be installed there"
                                  : "the one at its path is damaged or empty and none could be installed in its place");
        return;
    }
    try {
        openAndBootstrap(path);
        return;
    } catch (const SqlException& error) {
        if (!isCorruption(error)) {
            continueInMemory(error.what());
            return;
        }
        replaceDamagedDatabase(error.what());
    }
}

bool SQLDataStore::replaceDamagedDatabase(const std::string& why) {
    const std::string path = databasePath();
    if (!replaceCorruptDatabase(path, why)) {
        continueInMemory("the learner database is corrupt");
        return false;
    }
    try {
        openAndBootstrap(path);
        return true;
    } catch (const SqlException& error) {
        continueInMemory(error.what());
        return false;
    }
}
