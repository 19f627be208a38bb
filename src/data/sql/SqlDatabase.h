#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
class SqlConnection;
class SqlStatement;

// A handle to an open SQLite connection. Copies share the connection, which
// closes when the last handle (or statement made from one) goes away.
// Statements are prepared once per connection and text and kept for reuse
// (SqlConnection).
class SqlDatabase {
public:
    SqlDatabase() = default;  // no connection

    // Opens (creating when missing) in serialized threading mode, with
    // synchronous=FULL so a write is on disk when its statement or its
    // transaction completes. A database another process has locked is waited
    // for, up to kBusyTimeoutMilliseconds per statement, before a statement
    // fails as busy. Raises the typed SqlException on failure.
    static SqlDatabase open(const std::string& path);
    static constexpr int kBusyTimeoutMilliseconds = 5000;
    // A database in memory holding a copy of `bytes` (a whole database
    // file). Raises SqlException when they are not one.
    static SqlDatabase openImage(const std::vector<unsigned char>& bytes);
    // The whole database as the bytes of a file; empty when it cannot be had.
    std::vector<unsigned char> image() const;

    explicit operator bool() const { return connection_ != nullptr; }

    // Prepares one statement; bind with <<, then execute() or >> a row reader.
    SqlStatement operator<<(const std::string& sql) const;
    SqlStatement prepare(const std::string& sql) const;
    // Runs one statement that returns no rows the caller wants ("begin;", DDL).
    void execute(const std::string& sql) const;

    long long lastInsertRowId() const;
    int changes() const;  // rows changed by the last write
    sqlite3* handle() const;
    long shareCount() const { return connection_.use_count(); }
    bool sharesConnectionWith(const SqlDatabase& other) const { return connection_ == other.connection_; }

    // The statement cache, as tests and benchmarks see it.
    std::size_t idleStatementCount() const;
    std::uint64_t preparedStatementCount() const;

private:
    friend class SqlStatement;
    std::shared_ptr<SqlConnection> connection_;
};
