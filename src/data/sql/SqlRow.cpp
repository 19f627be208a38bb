#include "data/sql/SqlRow.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

int SqlRow::getInt(int column) const {
    SQLite::Column value = statement_.getColumn(column);
    return value.isNull() ? 0 : value.getInt();
}

long long SqlRow::getInt64(int column) const {
    SQLite::Column value = statement_.getColumn(column);
    return value.isNull() ? 0 : static_cast<long long>(value.getInt64());
}

double SqlRow::getDouble(int column) const {
    SQLite::Column value = statement_.getColumn(column);
    return value.isNull() ? 0.0 : value.getDouble();
}

std::string SqlRow::getText(int column) const {
    SQLite::Column value = statement_.getColumn(column);
    return value.isNull() ? std::string() : value.getString();
}

bool SqlRow::isNull(int column) const { return statement_.getColumn(column).isNull(); }

int SqlRow::columnCount() const { return statement_.getColumnCount(); }
