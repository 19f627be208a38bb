#include "data/sql/SqlTransaction.h"

#include <exception>

#include "app/CLSLOG.h"

// Immediate: the write lock is taken (and waited for, as the connection's busy
// timeout says) at the start. A transaction that read first and then asked
// for it while another process writes would fail at once instead of waiting.
SqlTransaction::SqlTransaction(const SqlDatabase& database) : database_(database) {
    database_.execute("begin immediate;");
}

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
