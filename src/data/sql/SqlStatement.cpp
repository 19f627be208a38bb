#include "data/sql/SqlStatement.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include "data/sql/SqlException.h"

namespace {
[[noreturn]] void rethrow(const SQLite::Exception& error, const std::string& sql) {
    int code = error.getExtendedErrorCode();
    if (code < 0) code = error.getErrorCode();
    if (code < 0) code = SQLITE_ERROR;
    SqlException::raise(code, error.what(), sql);
}
}  // namespace

SqlStatement::SqlStatement(const SqlDatabase& database, const std::string& sql) : database_(database), sql_(sql) {
    if (!database_.connection_) {
        SqlException::raise(SQLITE_MISUSE, "no open database", sql_);
    }
    try {
        statement_ = std::make_unique<SQLite::Statement>(*database_.connection_, sql_);
    } catch (const SQLite::Exception& error) {
        rethrow(error, sql_);
    }
}

SqlStatement::SqlStatement(SqlStatement&&) noexcept = default;
SqlStatement& SqlStatement::operator=(SqlStatement&&) noexcept = default;
SqlStatement::~SqlStatement() = default;

template <class F>
void SqlStatement::guarded(F&& body) {
    try {
        body();
    } catch (const SQLite::Exception& error) {
        finish();
        rethrow(error, sql_);
    } catch (...) {
        finish();
        throw;
    }
}

// Resets so the statement holds no read lock and can run again.
void SqlStatement::finish() {
    if (!statement_) return;
    statement_->tryReset();  // answers the failed step's code again; already reported
    statement_->clearBindings();
    nextParameter_ = 1;
}

SqlStatement& SqlStatement::operator<<(int value) {
    guarded([&] { statement_->bind(nextParameter_, value); });
    ++nextParameter_;
    return *this;
}

SqlStatement& SqlStatement::operator<<(long value) { return *this << static_cast<long long>(value); }

SqlStatement& SqlStatement::operator<<(long long value) {
    guarded([&] { statement_->bind(nextParameter_, static_cast<int64_t>(value)); });
    ++nextParameter_;
    return *this;
}

SqlStatement& SqlStatement::operator<<(double value) {
    guarded([&] { statement_->bind(nextParameter_, value); });
    ++nextParameter_;
    return *this;
}

SqlStatement& SqlStatement::operator<<(const std::string& value) {
    guarded([&] { statement_->bind(nextParameter_, value); });
    ++nextParameter_;
    return *this;
}

SqlStatement& SqlStatement::operator<<(const char* value) {
    if (value == nullptr) return *this << nullptr;
    return *this << std::string(value);
}

SqlStatement& SqlStatement::operator<<(std::nullptr_t) {
    guarded([&] { statement_->bind(nextParameter_); });
    ++nextParameter_;
    return *this;
}

void SqlStatement::execute() {
    guarded([&] {
        while (statement_->executeStep()) {
        }
    });
    finish();
}

int SqlStatement::forEachRow(const std::function<void(const SqlRow&)>& reader) {
    int rows = 0;
    guarded([&] {
        SqlRow row(*statement_);
        while (statement_->executeStep()) {
            ++rows;
            reader(row);
        }
    });
    finish();
    return rows;
}

std::optional<int> SqlStatement::readInt() {
    std::optional<int> result;
    forEachRow([&](const SqlRow& row) {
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
