#pragma once
#include "data/sql/SqlDatabase.h"

// Holds the database file's read lock across the statements of an operation
// that only reads. Outside a transaction every statement takes the lock and
// lets it go again (a handful of system calls: more than many of the store's
// reads cost themselves). A savepoint, so it also nests inside a transaction
// or another scope; nothing is written through it.
class SqlReadScope {
public:
    explicit SqlReadScope(const SqlDatabase& database);
    ~SqlReadScope();
    SqlReadScope(const SqlReadScope&) = delete;
    SqlReadScope& operator=(const SqlReadScope&) = delete;

private:
    SqlDatabase database_;
};
