#pragma once
#include <string>
#include <vector>

#include "data/sql/SqlDatabase.h"

class SqlException;

// Puts the shipped learner database in place, opens the one process-wide
// connection and makes sure every table exists. Static only.
class SQLDataStore {
public:
    SQLDataStore() = delete;

    // Installs the shipped copy when the database file is missing or empty
    // (or when `force`), opens it as the shared connection in place of any
    // earlier one and bootstraps every facade's tables. Raises nothing:
    // - a database SQLite reports corrupt (or cut short) is kept aside under a
    //   dated name and the shipped one installed in its place;
    // - without a usable shipped copy an existing database stays as it is, and
    //   none is made from nothing;
    // - when no database file can be opened (no shipped copy and no database,
    //   a folder that cannot be written), the connection is an in-memory
    //   database with every table: the run goes on and nothing is kept.
    // Each of these logs one line. A copy installed while a WriteBatch is open
    // is kept in memory until the batch closes, and its file then written
    // whole with what the batch changed.
    static void bootstrapPersistantStoreIfRequired(bool force);

    // A new handle sharing the current connection (null before the first
    // bootstrap).
    static SqlDatabase getDatabase();

    static std::string databasePath();  // writable folder + "tessavon-db.sqlite"
    // True when a learner database is at its path, checked there (never looked
    // up among the assets); an empty file counts as none.
    static bool databaseFileExists();
    // Removes the journal files SQLite may have left beside a database file:
    // a file written in its place would otherwise get them rolled back into it.
    static void removeJournalsOf(const std::string& path);
    // The shipped bytes when they look like a database (one log line otherwise).
    static bool readShippedCopy(std::vector<unsigned char>& bytes);
    // Moves the learner database (with its journal) to "<stem>-<UTC time>.sqlite"
    // beside it, a name no file has yet. Answers the new path, "" when it could
    // not be moved (it stays in place).
    static std::string keepDatabaseAside(const std::string& stem);
    // Damage SQLite reports in a database file (a page that does not read as
    // one, a file that is not a database), as opposed to a failed statement.
    static bool isCorruption(const SqlException& error);
    // Damage SQLite reported while the open learner database was in use: the
    // file is kept aside under its dated name and the shipped one installed,
    // opened and bootstrapped. Answers true when it is open; otherwise (no
    // shipped copy, a file that cannot be moved or written) the run goes on
    // in memory. `why` goes into the one log line.
    static bool replaceDamagedDatabase(const std::string& why);
    // The connection becomes an in-memory database with every table: the run
    // goes on and nothing is kept (one log line naming `reason`).
    static void continueInMemory(const std::string& reason);
    // True while the connection is such an in-memory database.
    static bool isInMemory();
    // Each fall back to memory (the one above, or an installed file that
    // could not be put in place or opened once its step ended) is counted with
    // its reason, so that a caller keeping a learner's play can tell at once,
    // whenever in the run it happens. Any thread.
    static unsigned fallbackToMemoryCount();
    static std::string lastFallbackToMemory();
    // A failed statement that escaped a piece of the app's work (a frame's
    // action, a timer): counted, so that a caller that asked for a game can
    // tell it was not kept. Any thread.
    static void noteEscapedFailure(const std::string& what);
    static unsigned escapedFailureCount();
    static std::string lastEscapedFailure();
    static const char* const kDatabaseFileName;
    static const char* const kShippedDatabaseAsset;  // "Assets/db/tessavon-db.sqlite"

    // Drops the shared connection (tests that switch data folders).
    static void closeForTesting();
    // How long an install waits for another process's lock on the data
    // folder (SqlDatabase::kBusyTimeoutMilliseconds unless a test sets it).
    static void setInstallLockWaitForTesting(int milliseconds);

private:
    static bool installShippedCopy(const std::string& path, bool replacing);
    static void openAndBootstrap(const std::string& path);
    static bool replaceCorruptDatabase(const std::string& path, const std::string& why);
    static void bootstrapTables();
};
