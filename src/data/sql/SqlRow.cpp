/*
 * Reads the columns of a statement's current row through SQLite's column calls. The readers pass
 * through checked(), which raises for a position outside the row, so SQLite is not asked for a
 * column that does not exist.
 */
#include "data/sql/SqlRow.h"

#include <sqlite3.h>

#include "data/sql/SqlException.h"

// SQLite itself reads a NULL as 0 and 0.0, and as no text.
int SqlRow::getInt(int column) const { return sqlite3_column_int(checked(column), column); }

long long SqlRow::getInt64(int column) const {
    return static_cast<long long>(sqlite3_column_int64(checked(column), column));
}

double SqlRow::getDouble(int column) const { return sqlite3_column_double(checked(column), column); }

std::string SqlRow::getText(int column) const {
    const unsigned char* text = sqlite3_column_text(checked(column), column);
    if (text == nullptr) return std::string();
    // The byte count is asked for after the text, so it is the length of the UTF-8 form; passing
    // it keeps a text with a zero byte whole.
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

bool SqlRow::isNull(int column) const { return sqlite3_column_type(checked(column), column) == SQLITE_NULL; }

int SqlRow::columnCount() const { return sqlite3_column_count(statement_); }

sqlite3_stmt* SqlRow::checked(int column) const {
    if (column < 0 || column >= sqlite3_column_count(statement_)) {
        // A null statement has 0 columns, so any index ends up here, and its SQL is null too.
        const char* sql = sqlite3_sql(statement_);
        SqlException::raise(SQLITE_RANGE, "column index " + std::to_string(column) + " out of range",
                            sql ? sql : "");
    }
    return statement_;
}
