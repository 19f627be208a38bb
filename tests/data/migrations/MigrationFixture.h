#pragma once
// A device with an older learner database, on real SQLite files.
//
// On top of DataStoreFixture (a fresh writable folder, the build's shipped
// database) it installs the desktop Java side (its key-value stores in the
// test's folder, the migration driver), gives the settings store the test's
// folder and empties the Android log.
//
//   installLearnerDatabase(script)  builds tessavon-db.sqlite from a script of
//                                   fixtures/ (the pre-48 one by default)
//   shipWithContent(script)         the shipped database becomes the current
//                                   schema filled by that script
//   buildDatabase(path, script)     any file from a script (an empty one first)
//   logIn(id, login)                the session's logged-in learner
//   rows(sql)                       every row of a query on the learner
//                                   database, columns joined by '|'
//   count(sql) / text(sql)          column 0 of the first row
//   migratorLines()                 the Android log lines of "AppMigrator_Android"
//   clsLogged(fragment)             a CLSLOG line holding it was written
//   configuredLearners()            the local learner list, "name grade id active"
//   configuredEmail()               the parent's e-mail in the configuration store
//   filesInDataFolder(prefix)       names of the writable folder's files so named
#include <string>
#include <vector>

#include "data/DataStoreFixture.h"

class MigrationFixture : public DataStoreFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static const char* const kPre48;
    static const char* const kEdgeCaseContent;

    void installLearnerDatabase(const std::string& script = kPre48);
    void shipWithContent(const std::string& script);
    static void buildDatabase(const std::string& path, const std::string& script, bool currentSchemaFirst = false);
    static void runScript(const SqlDatabase& database, const std::string& sql);
    void logIn(int studentId, const std::string& login);

    SqlDatabase learnerDatabase() const;  // a new connection each time
    std::vector<std::string> rows(const std::string& sql) const;
    int count(const std::string& sql) const;
    std::string text(const std::string& sql) const;
    std::vector<std::string> columnsOf(const SqlDatabase& database, const std::string& table) const;

    std::vector<std::string> migratorLines() const;
    bool clsLogged(const std::string& fragment) const;
    std::vector<std::string> configuredLearners() const;
    std::string configuredEmail() const;
    std::vector<std::string> filesInDataFolder(const std::string& prefix) const;
};
