#pragma once
#include <string>

// The files the migration steps work on, all in the writable folder: the
// learner database, the scratch copies of the shipped database that bring new
// content, and the copy of a database whose migration failed.
class MigrationFiles {
public:
    static const char* const kScratchCurricula;            // step 48, left in place
    static const char* const kScratchFractionsAndDecimals;  // step 59
    static const char* const kScratchGeometry;              // step 60

    static std::string learnerDatabasePath();
    static std::string writablePath(const std::string& fileName);

    // The shipped database's bytes written over the file, the way the store
    // installs it (an unreadable asset gives an empty file). Answers the path.
    static std::string writeScratchCopy(const char* fileName);
    static void removeScratchCopy(const std::string& path);

    // The failure rule of the curriculum steps: the learner database is kept
    // beside the new one as "tessavon-db-failed-<step>-<UTC time>.sqlite" (the
    // log says where), then the shipped database is installed and the store
    // opened. When no copy can be kept, or there is no usable shipped
    // database to install, the database stays in place untouched.
    // Answers the kept copy's path, "" when nothing was replaced.
    static std::string reinstallKeepingCopy(int step);
};
