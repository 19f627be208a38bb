#include "data/sql/SqlRow.h"

#include <sqlite3.h>

// SQLite itself reads a NULL as 0 and 0.0, and as no text.
int SqlRow::getInt(int column) const { return sqlite3_column_int(statement_, column); }

long long SqlRow::getInt64(int column) const { return static_cast<long long>(sqlite3_column_int64(statement_, column)); }

double SqlRow::getDouble(int column) const { return sqlite3_column_double(statement_, column); }

std::string SqlRow::getText(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    if (text == nullptr) return std::string();
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

bool SqlRow::isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

int SqlRow::columnCount() const { return sqlite3_column_count(statement_); }
