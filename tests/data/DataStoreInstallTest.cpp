// Installing the shipped database, opening the shared connection and
// bootstrapping every table, on real files in a temporary data folder.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "DataStoreFixture.h"
#include "data/SQLDataStore.h"
#include "data/SQLSchema.h"
#include "data/sql/SqlResultException.h"
#include "data/sql/SqlStatement.h"
#include "engine/FileAccess.h"

namespace {

const std::set<std::string> kAllTables = {
    "Curriculums",       "Grades",        "Grade_Skills",      "Domains",          "Topics",
    "Skills",            "SkillTypes",    "ParallelSkillTypes", "ResultTypes",     "ResultSubTypes",
    "TopicResultSubTypes", "Worlds",      "Scenes",            "Users",            "Students",
    "StudentDomains",    "StudentResultTypes", "StudentSkillSummaries", "StudentWorlds", "StudentScenes",
    "StudentLevels",     "GamePlays",     "GamePlaySkills",    "GamePlayEquations", "GameLogs",
    "UserEmailLogs"};

class DataStoreInstallTest : public DataStoreFixture {
protected:
    std::set<std::string> tablesOf(SqlDatabase db) {
        std::set<std::string> names;
        db.prepare("select name from sqlite_master where type = 'table' and name not like 'sqlite_%'") >>
            [&](const SqlRow& row) { names.insert(row.getText(0)); };
        return names;
    }
    int learnerCount() {
        return SQLDataStore::getDatabase().prepare("select count(*) from Students").readInt().value_or(-1);
    }
    void insertLearnerByHand(const std::string& login) {
        SqlStatement insert = SQLDataStore::getDatabase().prepare("insert into Students (login) values (?)");
        insert << login;
        insert.execute();
    }
    // A database that predates the e-mail log: every table but UserEmailLogs.
    void writeOlderDatabase() {
        SqlDatabase old = SqlDatabase::open(databasePath());
        for (const char* sql : SQLSchema::kAll) {
            if (std::string(sql).find("UserEmailLogs") == std::string::npos) old.execute(sql);
        }
        old.execute("insert into Students (login) values ('older')");
    }
};

TEST_F(DataStoreInstallTest, FirstStartInstallsTheShippedCopyAndLogsItsPath) {
    ASSERT_FALSE(std::filesystem::exists(databasePath()));
    openShippedStore();

    EXPECT_TRUE(std::filesystem::exists(databasePath()));
    EXPECT_TRUE(logged("Final Database Path " + databasePath()));
    EXPECT_EQ(tablesOf(SQLDataStore::getDatabase()), kAllTables);
    EXPECT_EQ(SQLDataStore::getDatabase().prepare("select count(*) from Worlds").readInt(), 4) << "the curriculum came along";
    EXPECT_EQ(learnerCount(), 0);
}

TEST_F(DataStoreInstallTest, SecondStartKeepsTheLearnersData) {
    openShippedStore();
    insertLearnerByHand("mia");
    SQLDataStore::closeForTesting();

    openStore(false);
    EXPECT_EQ(learnerCount(), 1);
    EXPECT_EQ(SQLDataStore::getDatabase().prepare("select login from Students").readText(), "mia");
}

TEST_F(DataStoreInstallTest, ForceReplacesTheFileWithTheShippedCopy) {
    openShippedStore();
    insertLearnerByHand("mia");
    openStore(true);
    EXPECT_EQ(learnerCount(), 0);
    EXPECT_EQ(tablesOf(SQLDataStore::getDatabase()), kAllTables);
}

TEST_F(DataStoreInstallTest, AnOlderDatabaseGainsTheEmailLogTableEmpty) {
    writeOlderDatabase();
    ASSERT_EQ(tablesOf(database()).count("UserEmailLogs"), 0u);

    openStore(false);
    EXPECT_EQ(tablesOf(SQLDataStore::getDatabase()).count("UserEmailLogs"), 1u);
    EXPECT_EQ(SQLDataStore::getDatabase().prepare("select count(*) from UserEmailLogs").readInt(), 0);
    EXPECT_EQ(SQLDataStore::getDatabase().prepare("select login from Students").readText(), "older")
        << "the existing file was opened, not replaced";
}

TEST_F(DataStoreInstallTest, OpeningADatabaseThatHasEverythingChangesNothing) {
    openShippedStore();
    insertLearnerByHand("mia");
    std::string before;
    SQLDataStore::getDatabase().prepare("select group_concat(sql, '|') from sqlite_master") >>
        [&](const SqlRow& row) { before = row.getText(0); };
    openStore(false);
    std::string after;
    SQLDataStore::getDatabase().prepare("select group_concat(sql, '|') from sqlite_master") >>
        [&](const SqlRow& row) { after = row.getText(0); };
    EXPECT_EQ(before, after);
    EXPECT_EQ(learnerCount(), 1);
}

struct BadShippedFile {
    const char* name;
    std::vector<unsigned char> bytes;
};

class BadShippedFileTest : public DataStoreInstallTest, public ::testing::WithParamInterface<BadShippedFile> {};

TEST_P(BadShippedFileTest, NeverDestroysAnExistingDatabase) {
    openShippedStore();
    insertLearnerByHand("mia");
    useShippedDatabase(GetParam().bytes);

    openStore(true);
    EXPECT_EQ(learnerCount(), 1) << "the learner survived a forced install of a bad copy";
    EXPECT_TRUE(logged("missing or not a database"));
    EXPECT_TRUE(logged("keeping the database in place"));
}

TEST_P(BadShippedFileTest, WithoutADatabaseOpensAnEmptyOneWithAllTables) {
    useShippedDatabase(GetParam().bytes);
    openStore(false);
    EXPECT_EQ(tablesOf(SQLDataStore::getDatabase()).size(), kAllTables.size() - 1) << "all but Curriculums";
    EXPECT_EQ(learnerCount(), 0);
    EXPECT_TRUE(logged("opening an empty database"));
}

std::vector<unsigned char> text(const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); }

std::vector<unsigned char> truncatedHeader() {
    std::vector<unsigned char> bytes = DataStoreFixture::shippedDatabaseBytes();
    bytes.resize(10);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Files, BadShippedFileTest,
                         ::testing::Values(BadShippedFile{"Empty", {}},
                                           BadShippedFile{"NotADatabase", text("<html>404 Not Found</html>")},
                                           BadShippedFile{"HeaderWithoutItsZero", text("SQLite format 3!rest")},
                                           BadShippedFile{"Truncated", truncatedHeader()}),
                         [](const ::testing::TestParamInfo<BadShippedFile>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DataStoreInstallTest, AMissingShippedFileKeepsTheExistingDatabase) {
    openShippedStore();
    insertLearnerByHand("mia");
    FileAccess::getInstance()->setSearchPaths({dataFolder() + "nothing-here/"});
    FileAccess::getInstance()->purgeCachedEntries();
    openStore(true);
    EXPECT_EQ(learnerCount(), 1);
}

TEST_F(DataStoreInstallTest, ForcedInstallDropsAJournalLeftByTheOldFile) {
    openShippedStore();
    SQLDataStore::closeForTesting();
    {
        std::ofstream journal(databasePath() + "-journal", std::ios::binary);
        journal << "stale";
    }
    openStore(true);
    EXPECT_FALSE(std::filesystem::exists(databasePath() + "-journal"));
    EXPECT_EQ(SQLDataStore::getDatabase().prepare("PRAGMA integrity_check").readText(), "ok");
}

TEST_F(DataStoreInstallTest, AnotherOpeningReplacesTheSharedConnection) {
    openShippedStore();
    SqlDatabase first = SQLDataStore::getDatabase();
    openStore(false);
    SqlDatabase second = SQLDataStore::getDatabase();
    EXPECT_FALSE(first.sharesConnectionWith(second));
    EXPECT_TRUE(SQLDataStore::getDatabase().sharesConnectionWith(second));
}

TEST_F(DataStoreInstallTest, ADatabasePathThatCannotBeWrittenRaisesTheTypedException) {
    std::filesystem::create_directories(databasePath());  // a folder where the file belongs
    EXPECT_THROW(openStore(false), SqlCantopenException);
    EXPECT_TRUE(logged("Could not install the shipped database"));
}

TEST_F(DataStoreInstallTest, ShippedTablesMatchTheBootstrapStatements) {
    // A table created on the device and one that shipped have the same
    // columns at the same positions.
    SqlDatabase fresh = SqlDatabase::open(dataFolder() + "fresh.sqlite");
    for (const char* sql : SQLSchema::kAll) fresh.execute(sql);
    openShippedStore();
    for (const std::string& table : kAllTables) {
        auto columns = [&](SqlDatabase db) {
            std::string list;
            db.prepare("select name || ' ' || type from pragma_table_info('" + table + "')") >>
                [&](const SqlRow& row) { list += row.getText(0) + ","; };
            return list;
        };
        EXPECT_EQ(columns(SQLDataStore::getDatabase()), columns(fresh)) << table;
    }
}

}  // namespace
