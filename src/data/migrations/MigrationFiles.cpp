/*
 * Builds the file paths that migration steps use, writes and deletes scratch copies of the shipped
 * database, and replaces a learner database after a failed step. The replacement runs as a chain
 * of checks before anything is moved, so a shipped copy that cannot be read or a failed keep-aside
 * ends it early. Callers pass the path from writeScratchCopy back to removeScratchCopy when they
 * are done.
 */
#include "data/migrations/MigrationFiles.h"

#include <vector>

#include "app/CLSLOG.h"
#include "data/SQLDataStore.h"
#include "engine/FileAccess.h"

const char* const MigrationFiles::kScratchCurricula = "tessavon-db-migration.sqlite";
const char* const MigrationFiles::kScratchFractionsAndDecimals = "tessavon-db-migration_fnd.sqlite";
const char* const MigrationFiles::kScratchGeometry = "tessavon-db-migration_g.sqlite";

std::string MigrationFiles::learnerDatabasePath() { return SQLDataStore::databasePath(); }

std::string MigrationFiles::writablePath(const std::string& fileName) {
    return FileAccess::getInstance()->getWritablePath() + fileName;
}

std::string MigrationFiles::writeScratchCopy(const char* fileName) {
    FileAccess* files = FileAccess::getInstance();
    const std::string path = writablePath(fileName);
    std::vector<unsigned char> bytes;
    files->getBytesFromFile(SQLDataStore::kShippedDatabaseAsset, bytes);
    // A journal left beside an earlier file of this name belongs to other bytes, and SQLite could
    // apply it to the new database when it is opened.
    SQLDataStore::removeJournalsOf(path);
    // A failed write is only logged and the path is returned all the same, so the result does not
    // tell the caller whether the copy exists.
    if (!files->writeBytesToFile(path, bytes)) CLSLOG("Could not write the scratch database %s", path.c_str());
    return path;
}

void MigrationFiles::removeScratchCopy(const std::string& path) {
    FileAccess::getInstance()->removeFile(path);
    SQLDataStore::removeJournalsOf(path);
}

std::string MigrationFiles::reinstallKeepingCopy(int step) {
    // Without a learner database there is nothing to keep, so the store is set up at once and the
    // answer is "" as no file was replaced.
    if (!SQLDataStore::databaseFileExists()) {
        SQLDataStore::bootstrapPersistantStoreIfRequired(true);
        return "";
    }
    std::vector<unsigned char> shipped;
    // The bytes serve only as a check that there is something to install; the bootstrap below does
    // not receive them.
    if (!SQLDataStore::readShippedCopy(shipped)) {
        CLSLOG("Migration step %d failed and there is no shipped database to install: the learner database stays in "
               "place",
               step);
        return "";
    }
    const std::string kept = SQLDataStore::keepDatabaseAside("tessavon-db-failed-" + std::to_string(step));
    if (kept.empty()) {
        CLSLOG("Migration step %d failed and the learner database could not be kept aside: it stays in place", step);
        return "";
    }
    CLSLOG("Migration step %d failed: the learner database is kept as %s and the shipped database is installed", step,
           kept.c_str());
    // Must come after the old file is kept aside, or the install could cost the learner the only
    // copy.
    SQLDataStore::bootstrapPersistantStoreIfRequired(true);
    return kept;
}
