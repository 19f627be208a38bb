/*
 * Runs one prepared statement: the constructor takes it from the connection, << binds values from
 * parameter 1 upwards, and a run steps through the rows. Runs end in finish(), which resets the
 * statement, clears its bindings and sets the parameter count back to 1, so the next run has to
 * bind its values again. Failures of a bind or a step go through check(), which also finishes
 * before it raises. The destructor and move assignment hand the statement back to the connection
 * under its SQL text.
 */
#include "data/sql/SqlStatement.h"

#include <sqlite3.h>

#include "data/sql/SqlConnection.h"
#include "data/sql/SqlException.h"

SqlStatement::SqlStatement(const SqlDatabase& database, const std::string& sql) : database_(database), sql_(sql) {
    if (!database_.connection_) {
        SqlException::raise(SQLITE_MISUSE, "no open database", sql_);
    }
    statement_ = database_.connection_->take(sql_);
}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : database_(std::move(other.database_)),
      sql_(std::move(other.sql_)),
      statement_(other.statement_),
      nextParameter_(other.nextParameter_) {
    // The moved-from object must let go of the statement, or both destructors would hand it back.
    other.statement_ = nullptr;
}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    if (this != &other) {
        // The old statement goes back first, while database_ and sql_ are still the ones it was
        // taken with.
        handBack();
        database_ = std::move(other.database_);
        sql_ = std::move(other.sql_);
        statement_ = other.statement_;
        nextParameter_ = other.nextParameter_;
        other.statement_ = nullptr;
    }
    return *this;
}

SqlStatement::~SqlStatement() { handBack(); }

void SqlStatement::handBack() noexcept {
    if (statement_ == nullptr) return;
    // Reset before it is handed back, so the next taker finds it without bindings or a run in
    // progress.
    finish();
    database_.connection_->giveBack(sql_, statement_);
    statement_ = nullptr;
}

// Resets so the statement holds no read lock and can run again.
void SqlStatement::finish() {
    nextParameter_ = 1;
    if (statement_ == nullptr) return;
    sqlite3_reset(statement_);  // answers the failed step's code again; already reported
    sqlite3_clear_bindings(statement_);
}

void SqlStatement::check(int code) {
    if (code == SQLITE_OK) return;
    sqlite3* db = database_.handle();
    const int extended = sqlite3_extended_errcode(db);
    // Code and message are copied before finish(), because later calls on the connection can
    // replace them.
    const std::string message = sqlite3_errmsg(db);
    finish();
    // The connection's extended code is used when it belongs to this failure: for code 5 and
    // extended 517 the primary codes agree and 517 is raised. If the connection still holds
    // another error, the plain code is raised.
    SqlException::raise((extended & 0xff) == (code & 0xff) ? extended : code, message, sql_);
}

bool SqlStatement::step() {
    if (statement_ == nullptr) return false;  // a text without a statement
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    check(code);
    return false;
}

SqlStatement& SqlStatement::operator<<(int value) {
    if (statement_) check(sqlite3_bind_int(statement_, nextParameter_, value));
    ++nextParameter_;
    return *this;
}

SqlStatement& SqlStatement::operator<<(long value) { return *this << static_cast<long long>(value); }

SqlStatement& SqlStatement::operator<<(long long value) {
    if (statement_) check(sqlite3_bind_int64(statement_, nextParameter_, static_cast<sqlite3_int64>(value)));
    ++nextParameter_;
    return *this;
}

SqlStatement& SqlStatement::operator<<(double value) {
    if (statement_) check(sqlite3_bind_double(statement_, nextParameter_, value));
    ++nextParameter_;
    return *this;
}

SqlStatement& SqlStatement::operator<<(const std::string& value) {
    if (statement_) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary, such as the one the
        // const char* overload makes, may be gone before the run.
        check(sqlite3_bind_text(statement_, nextParameter_, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT));
    }
    ++nextParameter_;
    return *this;
}

SqlStatement& SqlStatement::operator<<(const char* value) {
    if (value == nullptr) return *this << nullptr;
    return *this << std::string(value);
}

SqlStatement& SqlStatement::operator<<(std::nullptr_t) {
    if (statement_) check(sqlite3_bind_null(statement_, nextParameter_));
    ++nextParameter_;
    return *this;
}

void SqlStatement::execute() {
    try {
        while (step()) {
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

int SqlStatement::forEachRow(const std::function<void(const SqlRow&)>& reader) {
    // The reader that cannot stop is wrapped in one that answers true each time, so both share one
    // loop and its clean-up.
    return forEachRowWhile([&](const SqlRow& row) {
        reader(row);
        return true;
    });
}

int SqlStatement::forEachRowWhile(const std::function<bool(const SqlRow&)>& reader) {
    int rows = 0;
    try {
        SqlRow row(statement_);
        while (step()) {
            ++rows;
            if (!reader(row)) break;
        }
    } catch (...) {
        // An exception of the reader lands here too; without the reset the statement would keep
        // its read lock.
        finish();
        throw;
    }
    finish();
    return rows;
}

std::optional<int> SqlStatement::readInt() {
    std::optional<int> result;
    forEachRow([&](const SqlRow& row) {
        // Later rows are stepped over and ignored. A NULL in the first row still fills the result,
        // with 0; the result stays empty only when no row comes.
        if (!result) result = row.getInt(0);
    });
    return result;
}

std::optional<long long> SqlStatement::readInt64() {
    std::optional<long long> result;
    forEachRow([&](const SqlRow& row) {
        if (!result) result = row.getInt64(0);
    });
    return result;
}

std::optional<double> SqlStatement::readDouble() {
    std::optional<double> result;
    forEachRow([&](const SqlRow& row) {
        if (!result) result = row.getDouble(0);
    });
    return result;
}

std::optional<std::string> SqlStatement::readText() {
    std::optional<std::string> result;
    forEachRow([&](const SqlRow& row) {
        if (!result) result = row.getText(0);
    });
    return result;
}
