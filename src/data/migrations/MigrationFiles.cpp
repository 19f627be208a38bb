#include "data/migrations/MigrationFiles.h"

#include <ctime>
#include <vector>

#include "app/CLSLOG.h"
#include "data/SQLDataStore.h"
#include "engine/EpochClock.h"
#include "engine/FileAccess.h"

const char* const MigrationFiles::kScratchCurricula = "tessavon-db-migration.sqlite";
const char* const MigrationFiles::kScratchFractionsAndDecimals = "tessavon-db-migration_fnd.sqlite";
const char* const MigrationFiles::kScratchGeometry = "tessavon-db-migration_g.sqlite";

namespace {

const char* const kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

std::string utcStamp() {
    std::time_t now = static_cast<std::time_t>(EpochClock::nowEpochSeconds());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &parts);
    return text;
}

// A name no file has yet: two failures within one second keep both copies.
std::string freeCopyPath(int step) {
    FileAccess* files = FileAccess::getInstance();
    const std::string stem = "tessavon-db-failed-" + std::to_string(step) + "-" + utcStamp();
    std::string path = MigrationFiles::writablePath(stem + ".sqlite");
    for (int n = 2; files->isFileExist(path); ++n) {
        path = MigrationFiles::writablePath(stem + "-" + std::to_string(n) + ".sqlite");
    }
    return path;
}

}  // namespace

std::string MigrationFiles::learnerDatabasePath() { return SQLDataStore::databasePath(); }

std::string MigrationFiles::writablePath(const std::string& fileName) {
    return FileAccess::getInstance()->getWritablePath() + fileName;
}

std::string MigrationFiles::writeScratchCopy(const char* fileName) {
    FileAccess* files = FileAccess::getInstance();
    const std::string path = writablePath(fileName);
    std::vector<unsigned char> bytes;
    files->getBytesFromFile(SQLDataStore::kShippedDatabaseAsset, bytes);
    // A journal left by an earlier copy would be rolled back into this one.
    for (const char* suffix : kJournalSuffixes) files->removeFile(path + suffix);
    if (!files->writeBytesToFile(path, bytes)) CLSLOG("Could not write the scratch database %s", path.c_str());
    return path;
}

void MigrationFiles::removeScratchCopy(const std::string& path) {
    FileAccess* files = FileAccess::getInstance();
    files->removeFile(path);
    for (const char* suffix : kJournalSuffixes) files->removeFile(path + suffix);
}

std::string MigrationFiles::reinstallKeepingCopy(int step) {
    FileAccess* files = FileAccess::getInstance();
    const std::string database = learnerDatabasePath();
    std::string kept;
    if (files->isFileExist(database)) {
        kept = freeCopyPath(step);
        if (!files->renameFile(database, kept)) {
            CLSLOG("Migration step %d failed and the learner database could not be kept as %s: it stays in place",
                   step, kept.c_str());
            return "";
        }
        // The journal belongs with the file it was written for.
        for (const char* suffix : kJournalSuffixes) {
            if (files->isFileExist(database + suffix)) files->renameFile(database + suffix, kept + suffix);
        }
        CLSLOG("Migration step %d failed: the learner database is kept as %s and the shipped database is installed",
               step, kept.c_str());
    }
    SQLDataStore::bootstrapPersistantStoreIfRequired(true);
    return kept;
}
