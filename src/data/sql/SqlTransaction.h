#pragma once
#include "data/sql/SqlDatabase.h"

// "begin immediate;" now, "commit;" on commit(). When the guard goes away uncommitted
// (an exception passed, or an early return) it runs "rollback;", so a failing
// statement never leaves the connection inside a half-done transaction.
class SqlTransaction {
public:
    explicit SqlTransaction(const SqlDatabase& database);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void commit();
    bool isCommitted() const { return committed_; }

private:
    SqlDatabase database_;
    bool committed_ = false;
};
