#include "data/sql/SqlDatabase.h"

#include <sqlite3.h>

#include "data/sql/SqlConnection.h"
#include "data/sql/SqlStatement.h"

SqlDatabase SqlDatabase::open(const std::string& path) {
    SqlDatabase database;
    database.connection_ =
        std::make_shared<SqlConnection>(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX);
    sqlite3_busy_timeout(database.handle(), kBusyTimeoutMilliseconds);
    database.execute("PRAGMA synchronous = FULL;");
    return database;
}

SqlStatement SqlDatabase::operator<<(const std::string& sql) const { return SqlStatement(*this, sql); }

SqlStatement SqlDatabase::prepare(const std::string& sql) const { return SqlStatement(*this, sql); }

void SqlDatabase::execute(const std::string& sql) const { SqlStatement(*this, sql).execute(); }

long long SqlDatabase::lastInsertRowId() const { return connection_ ? connection_->lastInsertRowId() : 0; }

int SqlDatabase::changes() const { return connection_ ? sqlite3_changes(connection_->handle()) : 0; }

sqlite3* SqlDatabase::handle() const { return connection_ ? connection_->handle() : nullptr; }

std::size_t SqlDatabase::idleStatementCount() const { return connection_ ? connection_->idleStatementCount() : 0; }

std::uint64_t SqlDatabase::preparedStatementCount() const {
    return connection_ ? connection_->preparedStatementCount() : 0;
}
