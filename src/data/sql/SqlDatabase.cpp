#include "data/sql/SqlDatabase.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include "data/sql/SqlException.h"
#include "data/sql/SqlStatement.h"

namespace {
[[noreturn]] void rethrow(const SQLite::Exception& error, const std::string& sql) {
    int code = error.getExtendedErrorCode();
    if (code < 0) code = error.getErrorCode();
    if (code < 0) code = SQLITE_ERROR;
    SqlException::raise(code, error.what(), sql);
}
}  // namespace

SqlDatabase SqlDatabase::open(const std::string& path) {
    SqlDatabase database;
    try {
        database.connection_ = std::make_shared<SQLite::Database>(
            path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLITE_OPEN_FULLMUTEX);
        database.connection_->exec("PRAGMA synchronous = FULL;");
    } catch (const SQLite::Exception& error) {
        rethrow(error, "open " + path);
    }
    return database;
}

SqlStatement SqlDatabase::operator<<(const std::string& sql) const { return SqlStatement(*this, sql); }

SqlStatement SqlDatabase::prepare(const std::string& sql) const { return SqlStatement(*this, sql); }

void SqlDatabase::execute(const std::string& sql) const { SqlStatement(*this, sql).execute(); }

long long SqlDatabase::lastInsertRowId() const {
    return connection_ ? static_cast<long long>(connection_->getLastInsertRowid()) : 0;
}

int SqlDatabase::changes() const { return connection_ ? sqlite3_changes(connection_->getHandle()) : 0; }

sqlite3* SqlDatabase::handle() const { return connection_ ? connection_->getHandle() : nullptr; }
