/*
 * Opens file or in-memory databases and forwards work to the shared connection. Text passed to <<,
 * prepare or execute becomes a SqlStatement made from this handle. A default-made handle has no
 * connection: its counters give 0, its native handle null and its image no bytes.
 */
#include "data/sql/SqlDatabase.h"

#include <sqlite3.h>

#include <algorithm>

#include "data/sql/SqlConnection.h"
#include "data/sql/SqlException.h"
#include "data/sql/SqlStatement.h"

SqlDatabase SqlDatabase::open(const std::string& path) {
    SqlDatabase database;
    database.connection_ =
        std::make_shared<SqlConnection>(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX);
    sqlite3_busy_timeout(database.handle(), kBusyTimeoutMilliseconds);
    // SQLite does not store this setting in the file, so each new connection has to set it.
    database.execute("PRAGMA synchronous = FULL;");
    return database;
}

SqlDatabase SqlDatabase::openImage(const std::vector<unsigned char>& bytes) {
    SqlDatabase database;
    database.connection_ =
        std::make_shared<SqlConnection>(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX);
    // The buffer must come from SQLite's allocator, because the flags below let SQLite resize and
    // free it. An empty vector ends in the raise that follows, since sqlite3_malloc64(0) returns
    // null.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (copy == nullptr) SqlException::raise(SQLITE_NOMEM, "no memory for a database image", "open an image");
    std::copy(bytes.begin(), bytes.end(), copy);
    // SQLite owns the copy from here on, whatever it answers.
    const int rc = sqlite3_deserialize(database.handle(), "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                                       static_cast<sqlite3_int64>(bytes.size()),
                                       SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    if (rc != SQLITE_OK) SqlException::raise(rc, sqlite3_errstr(rc), "open an image");
    // Its schema is read here, so that bytes that are no database fail now.
    database.execute("SELECT count(*) FROM sqlite_master;");
    return database;
}

std::vector<unsigned char> SqlDatabase::image() const {
    std::vector<unsigned char> bytes;
    if (!connection_) return bytes;
    sqlite3_int64 size = 0;
    // Flags of 0 ask for a separate copy, which the caller must release with sqlite3_free; a null
    // result leaves the vector empty.
    if (unsigned char* data = sqlite3_serialize(handle(), "main", &size, 0)) {
        bytes.assign(data, data + size);
        sqlite3_free(data);
    }
    return bytes;
}

SqlStatement SqlDatabase::operator<<(const std::string& sql) const { return SqlStatement(*this, sql); }

SqlStatement SqlDatabase::prepare(const std::string& sql) const { return SqlStatement(*this, sql); }

// The statement is a temporary, gone when this call ends.
void SqlDatabase::execute(const std::string& sql) const { SqlStatement(*this, sql).execute(); }

long long SqlDatabase::lastInsertRowId() const { return connection_ ? connection_->lastInsertRowId() : 0; }

// The count belongs to the connection, so a write through any copy of this handle changes it.
int SqlDatabase::changes() const { return connection_ ? sqlite3_changes(connection_->handle()) : 0; }

sqlite3* SqlDatabase::handle() const { return connection_ ? connection_->handle() : nullptr; }

std::size_t SqlDatabase::idleStatementCount() const { return connection_ ? connection_->idleStatementCount() : 0; }

std::uint64_t SqlDatabase::preparedStatementCount() const {
    return connection_ ? connection_->preparedStatementCount() : 0;
}
