/*
 * Puts a test's device into a known state before a migration runs and reads back what the
 * migration left. SQL scripts are turned into real SQLite files, either the learner's database or
 * a shipped one, and the query helpers then open a new connection for each call, so they see what
 * was committed and not what another connection still holds open. Log and configuration helpers
 * read process-wide singletons instead, which is why set-up installs the Java side on the test's
 * folder and empties the logs before the test body starts.
 */
#include "MigrationFixture.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "app/AppConfiguration.h"
#include "app/Session.h"
#include "app/configuration/StudentService.h"
#include "data/SQLSchema.h"
#include "data/sql/SqlRow.h"
#include "data/sql/SqlStatement.h"
#include "engine/AndroidLog.h"
#include "engine/FileAccess.h"
#include "engine/SettingsStore.h"
#include "platform/DesktopJavaSide.h"

const char* const MigrationFixture::kPre48 = "pre48_learner_database.sql";
const char* const MigrationFixture::kEdgeCaseContent = "shipped_content_edge_cases.sql";

void MigrationFixture::SetUp() {
    DataStoreFixture::SetUp();
    // The settings store is a singleton that may still be open on an earlier test's folder. The
    // base set-up has to run first because dataFolder() is used below.
    SettingsStore::getInstance()->close();
    DesktopJavaSideConfig config;
    config.dataFolder = dataFolder();
    config.echoLogToStandardOutput = false;
    DesktopJavaSide::instance().install(config);
    DesktopJavaSide::instance().clearLoggedLines();
    AndroidLog::setEcho(false);
    AndroidLog::clear();
}

void MigrationFixture::TearDown() {
    SettingsStore::getInstance()->close();
    DataStoreFixture::TearDown();
    AndroidLog::clear();
}

void MigrationFixture::runScript(const SqlDatabase& database, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(database.handle(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        // SQLite allocated the message, so it is copied into the string first and then released
        // with sqlite3_free, before the throw leaves the function.
        sqlite3_free(error);
        throw std::runtime_error("fixture script failed: " + message);
    }
}

void MigrationFixture::buildDatabase(const std::string& path, const std::string& script, bool currentSchemaFirst) {
    // An absent file is no error for remove(); an existing one has to go, or the script would run
    // on top of the old tables.
    std::filesystem::remove(path);
    SqlDatabase database = SqlDatabase::open(path);
    // A content script brings rows for the current tables, so the schema goes in before it.
    // Without the flag the script starts on an empty database and has to create its own tables.
    if (currentSchemaFirst) {
        for (const char* create : SQLSchema::kAll) runScript(database, create);
    }
    std::ifstream in(std::string(Q2_TESTS_DIR) + "/data/migrations/fixtures/" + script);
    ASSERT_TRUE(in.good()) << script;
    std::stringstream sql;
    sql << in.rdbuf();
    runScript(database, sql.str());
}

void MigrationFixture::installLearnerDatabase(const std::string& script) { buildDatabase(databasePath(), script); }

void MigrationFixture::shipWithContent(const std::string& script) {
    const std::string path = dataFolder() + "../shipped-under-test.sqlite";
    buildDatabase(path, script, true);
    std::ifstream in(path, std::ios::binary);
    useShippedDatabase(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

void MigrationFixture::logIn(int studentId, const std::string& login) {
    Session::getSharedInstance()->beginSessionFor(studentId, login, login, login);
}

SqlDatabase MigrationFixture::learnerDatabase() const { return SqlDatabase::open(databasePath()); }

std::vector<std::string> MigrationFixture::rows(const std::string& sql) const {
    std::vector<std::string> result;
    learnerDatabase().prepare(sql).forEachRow([&](const SqlRow& row) {
        std::string line;
        for (int column = 0; column < row.columnCount(); ++column) {
            if (column > 0) line += "|";
            line += row.isNull(column) ? "NULL" : row.getText(column);
        }
        result.push_back(line);
    });
    return result;
}

int MigrationFixture::count(const std::string& sql) const {
    // -999 stands for a query without a row, a value no count(*) gives, so a missing row cannot
    // pass for 0.
    return learnerDatabase().prepare(sql).readInt().value_or(-999);
}

std::string MigrationFixture::text(const std::string& sql) const {
    return learnerDatabase().prepare(sql).readText().value_or("<no row>");
}

std::vector<std::string> MigrationFixture::columnsOf(const SqlDatabase& database, const std::string& table) const {
    std::vector<std::string> columns;
    database.prepare("pragma table_info(" + table + ")").forEachRow([&](const SqlRow& row) {
        columns.push_back(row.getText(1) + " " + row.getText(2));
    });
    return columns;
}

std::vector<std::string> MigrationFixture::migratorLines() const {
    std::vector<std::string> lines;
    for (const AndroidLog::Line& line : AndroidLog::lines()) {
        if (line.tag == "AppMigrator_Android") {
            // Lines of another priority are kept but marked, so a test comparing the exact text
            // fails when a line is logged at the wrong level.
            lines.push_back((line.priority == AndroidLog::ERROR ? "" : "(not error) ") + line.text);
        }
    }
    return lines;
}

bool MigrationFixture::clsLogged(const std::string& fragment) const {
    for (const std::string& line : DesktopJavaSide::instance().loggedLines()) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> MigrationFixture::configuredLearners() const {
    std::vector<std::string> learners;
    for (tessavon::configuration::Student* raw : tessavon::configuration::StudentService::getInstance()->getStudentsFromLocalStore()) {
        // The service hands over raw pointers; each is taken by a unique_ptr at once, so the
        // learner is freed at the end of its round.
        std::unique_ptr<tessavon::configuration::Student> learner(raw);
        learners.push_back(learner->getName() + " " + learner->getGrade() + " " + std::to_string(learner->grade_id) +
                           (learner->isActive() ? " active" : " inactive") + (learner->isDeleted() ? " deleted" : ""));
    }
    return learners;
}

std::string MigrationFixture::configuredEmail() const {
    return tessavon::configuration::AppConfiguration::getInstance()->getUserEmail();
}

std::vector<std::string> MigrationFixture::filesInDataFolder(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const std::string& name : FileAccess::getInstance()->listFiles(dataFolder())) {
        if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    }
    return names;
}
