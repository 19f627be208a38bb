#include "data/sql/SqlTransaction.h"

#include <exception>

#include "app/CLSLOG.h"

SqlTransaction::SqlTransaction(const SqlDatabase& database) : database_(database) { database_.execute("begin;"); }

void SqlTransaction::commit() {
    database_.execute("commit;");
    committed_ = true;
}

SqlTransaction::~SqlTransaction() {
    if (committed_) return;
    try {
        database_.execute("rollback;");
    } catch (const std::exception& error) {
        // SQLite may already have rolled back on its own (a full disk, say).
        CLSLOG("rollback after a failed transaction: %s", error.what());
    }
}
