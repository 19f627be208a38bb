#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/sql/SqlDatabase.h"
#include "data/sql/SqlRow.h"

struct sqlite3_stmt;

// One statement, taken from its connection's prepared statements (or newly
// prepared) and handed back when it goes away. Values are bound in parameter
// order with <<; the statement is reset and its bindings cleared after every
// run (also when the run fails), so it can be bound and run again.
class SqlStatement {
public:
    SqlStatement(const SqlDatabase& database, const std::string& sql);
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    ~SqlStatement();

    SqlStatement& operator<<(int value);
    SqlStatement& operator<<(long value);
    SqlStatement& operator<<(long long value);
    SqlStatement& operator<<(double value);
    SqlStatement& operator<<(const std::string& value);  // copied
    SqlStatement& operator<<(const char* value);         // copied; null binds NULL
    SqlStatement& operator<<(std::nullptr_t);
    int nextParameter() const { return nextParameter_; }  // 1-based index of the next bind

    // Steps to the end, ignoring rows.
    void execute();
    // Calls `reader` for every row, in order; answers the number of rows.
    int forEachRow(const std::function<void(const SqlRow&)>& reader);
    // The same until `reader` answers false: the rows after it are not read.
    int forEachRowWhile(const std::function<bool(const SqlRow&)>& reader);
    int operator>>(const std::function<void(const SqlRow&)>& reader) { return forEachRow(reader); }

    // Column 0 of the first row; empty when the statement gives no row.
    std::optional<int> readInt();
    std::optional<long long> readInt64();
    std::optional<double> readDouble();
    std::optional<std::string> readText();

    const std::string& sql() const { return sql_; }

private:
    void check(int code);  // raises for a failed bind, after finish()
    bool step();           // true while there is a row; raises on failure, after finish()
    void finish();
    void handBack() noexcept;
    SqlDatabase database_;
    std::string sql_;
    sqlite3_stmt* statement_ = nullptr;
    int nextParameter_ = 1;
};
