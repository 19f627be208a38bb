/*
 * Opens a SQLite connection and lends out prepared statements, reusing idle ones by their text.
 * take removes a statement from the list and its index, or prepares one; giveBack puts it at the
 * front and may push out the oldest. The list owns the texts that the index's keys view, so index
 * entries are erased before list entries.
 */
#include "data/sql/SqlConnection.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include "data/sql/SqlException.h"

SqlConnection::SqlConnection(const std::string& path, int flags) {
    try {
        database_ = std::make_unique<SQLite::Database>(path, flags);
    } catch (const SQLite::Exception& error) {
        // Negative codes mean the exception carries no SQLite code: the extended one is preferred,
        // then the primary, then the generic error.
        int code = error.getExtendedErrorCode();
        if (code < 0) code = error.getErrorCode();
        if (code < 0) code = SQLITE_ERROR;
        SqlException::raise(code, error.what(), "open " + path);
    }
}

SqlConnection::~SqlConnection() {
    // Every statement must be finalized before the connection can close.
    for (Idle& entry : idle_) sqlite3_finalize(entry.statement);
    idleBySql_.clear();
    idle_.clear();
}

sqlite3* SqlConnection::handle() const { return database_->getHandle(); }

long long SqlConnection::lastInsertRowId() const { return static_cast<long long>(sqlite3_last_insert_rowid(handle())); }

sqlite3_stmt* SqlConnection::take(const std::string& sql) {
    {
        std::lock_guard<std::mutex> lock(idleMutex_);
        auto found = idleBySql_.find(sql);
        if (found != idleBySql_.end()) {
            // Copied out, because erasing the index entry invalidates `found`.
            const auto entry = found->second;
            sqlite3_stmt* statement = entry->statement;
            idleBySql_.erase(found);  // before the text its key views
            idle_.erase(entry);
            return statement;
        }
    }
    sqlite3_stmt* statement = nullptr;
    // The length counts the closing zero byte, which spares SQLite a copy: 7 for "begin;". Only
    // the first statement of the text is compiled.
    const int code = sqlite3_prepare_v3(handle(), sql.c_str(), static_cast<int>(sql.size()) + 1,
                                        SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        const int extended = sqlite3_extended_errcode(handle());
        // The extended code is used only when its low byte agrees with the primary code: 261 fits
        // 5, as 261 & 0xff is 5. Otherwise it may belong to another call on this connection.
        SqlException::raise((extended & 0xff) == (code & 0xff) ? extended : code, sqlite3_errmsg(handle()), sql);
    }
    prepared_.fetch_add(1, std::memory_order_relaxed);
    return statement;
}

void SqlConnection::giveBack(const std::string& sql, sqlite3_stmt* statement) noexcept {
    if (statement == nullptr) return;
    // Finalized after the lock is let go (finalizing takes the connection's mutex).
    sqlite3_stmt* unused = statement;
    sqlite3_stmt* evicted = nullptr;
    try {
        std::lock_guard<std::mutex> lock(idleMutex_);
        if (idleBySql_.count(sql) == 0) {  // one idle statement per text is enough
            idle_.push_front(Idle{sql, statement});
            try {
                idleBySql_.emplace(idle_.front().sql, idle_.begin());
            } catch (...) {
                // Takes the entry out again so that list and index keep matching; `unused` is
                // still set, so the statement gets finalized.
                idle_.pop_front();
                throw;
            }
            unused = nullptr;
            // The 129th entry pushes out the one at the back, so at most 128 stay idle.
            if (idle_.size() > kIdleCapacity) {
                evicted = idle_.back().statement;
                idleBySql_.erase(idle_.back().sql);
                idle_.pop_back();
            }
        }
    } catch (...) {
        // Out of memory: the statement is finalized instead of kept.
    }
    // Finalizing null does nothing, so both calls can run on every path.
    sqlite3_finalize(unused);
    sqlite3_finalize(evicted);
}

std::size_t SqlConnection::idleStatementCount() const {
    std::lock_guard<std::mutex> lock(idleMutex_);
    return idle_.size();
}
