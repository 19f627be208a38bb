#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;
namespace SQLite {
class Database;
}

// One open SQLite connection and its prepared statements. Preparing costs more
// than running most of the store's statements, so a statement that has run
// goes back to an idle list keyed by its SQL text and the next statement with
// the same text takes it over, already prepared.
//
// A statement is taken out of the list while it is used, so two users never
// share one (a row reader may run the same text again, and the skill filter
// runs on a worker thread). The list's lock is never held across a call into
// SQLite, which takes the connection's own mutex: a worker holding that mutex
// for a whole transaction may still take and return statements.
//
// Statements prepared on a schema that has changed since (a rolled-back
// create, a new index) are prepared again by SQLite on their next step. They
// all belong to this connection and are finalized with it; a replaced
// database is a new connection with a list of its own.
class SqlConnection {
public:
    static constexpr std::size_t kIdleCapacity = 128;  // least recently used go first

    // Opens (creating when missing) with `flags` of sqlite3_open_v2; raises
    // the typed SqlException on failure.
    SqlConnection(const std::string& path, int flags);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    sqlite3* handle() const;
    long long lastInsertRowId() const;

    // A statement of `sql` for the caller alone, idle or newly prepared; null
    // for a text that holds no statement. Raises SqlException when it cannot
    // be prepared.
    sqlite3_stmt* take(const std::string& sql);
    // Hands a reset statement back for the next user of the same text.
    void giveBack(const std::string& sql, sqlite3_stmt* statement) noexcept;

    std::size_t idleStatementCount() const;
    std::uint64_t preparedStatementCount() const { return prepared_.load(std::memory_order_relaxed); }

private:
    struct Idle {
        std::string sql;
        sqlite3_stmt* statement;
    };
    std::unique_ptr<SQLite::Database> database_;
    mutable std::mutex idleMutex_;
    std::list<Idle> idle_;  // most recently used first
    std::unordered_map<std::string_view, std::list<Idle>::iterator> idleBySql_;  // views into idle_
    std::atomic<std::uint64_t> prepared_{0};
};
