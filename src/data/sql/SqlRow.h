#pragma once
#include <string>

struct sqlite3_stmt;

// The current row of a running statement, read by column position. A NULL
// reads as 0, 0.0 or the empty text; a position past the last column raises
// SqlException (SQLITE_RANGE).
class SqlRow {
public:
    explicit SqlRow(sqlite3_stmt* statement) : statement_(statement) {}

    int getInt(int column) const;
    long long getInt64(int column) const;
    double getDouble(int column) const;
    float getFloat(int column) const { return static_cast<float>(getDouble(column)); }
    std::string getText(int column) const;
    bool isNull(int column) const;
    int columnCount() const;

private:
    sqlite3_stmt* checked(int column) const;
    sqlite3_stmt* statement_;
};
