#pragma once
#include <string>

#include "data/sql/SqlDatabase.h"

// Puts the shipped learner database in place, opens the one process-wide
// connection and makes sure every table exists. Static only.
class SQLDataStore {
public:
    SQLDataStore() = delete;

    // Installs the shipped copy when the database file is missing (or when
    // `force`), opens it as the shared connection in place of any earlier one
    // and bootstraps every facade's tables. Raises SqlException when the open
    // or a create statement fails.
    static void bootstrapPersistantStoreIfRequired(bool force);

    // A new handle sharing the current connection (null before the first
    // bootstrap).
    static SqlDatabase getDatabase();

    static std::string databasePath();  // writable folder + "tessavon-db.sqlite"
    static const char* const kDatabaseFileName;
    static const char* const kShippedDatabaseAsset;  // "Assets/db/tessavon-db.sqlite"

    // Drops the shared connection (tests that switch data folders).
    static void closeForTesting();

private:
    static bool installShippedCopy(const std::string& path, bool replacing);
    static void bootstrapTables();
};
