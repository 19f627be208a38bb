#include "data/sql/SqlReadScope.h"

#include <exception>

#include "app/CLSLOG.h"

SqlReadScope::SqlReadScope(const SqlDatabase& database) : database_(database) {
    database_.execute("savepoint readScope;");
}

SqlReadScope::~SqlReadScope() {
    try {
        database_.execute("release readScope;");
    } catch (const std::exception& error) {
        // SQLite rolls a transaction back on its own after some failures.
        CLSLOG("end of a read scope: %s", error.what());
    }
}
